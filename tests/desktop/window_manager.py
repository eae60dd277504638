#!/usr/bin/env python3
"""Just enough of a window manager for full screen (X has none of its own): it maps and places windows as they
ask and grants EWMH's _NET_WM_STATE_FULLSCREEN, which is how SDL asks for full screen. Runs until killed."""
import ctypes
c_ulong, c_long, c_int, c_uint, c_void_p = ctypes.c_ulong, ctypes.c_long, ctypes.c_int, ctypes.c_uint, ctypes.c_void_p
x11 = ctypes.CDLL('libX11.so.6')
x11.XOpenDisplay.restype = c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = c_ulong
x11.XDefaultRootWindow.argtypes = [c_void_p]
x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [c_void_p, c_int]
x11.XInternAtom.restype = c_ulong
x11.XInternAtom.argtypes = [c_void_p, ctypes.c_char_p, c_int]
x11.XSelectInput.argtypes = [c_void_p, c_ulong, c_long]
x11.XCreateSimpleWindow.restype = c_ulong
x11.XCreateSimpleWindow.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_uint, c_ulong, c_ulong]
x11.XChangeProperty.argtypes = [c_void_p, c_ulong, c_ulong, c_ulong, c_int, c_int, c_void_p, c_int]
x11.XDeleteProperty.argtypes = [c_void_p, c_ulong, c_ulong]
x11.XNextEvent.argtypes = [c_void_p, c_void_p]
x11.XMapWindow.argtypes = [c_void_p, c_ulong]
x11.XMoveResizeWindow.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint]
x11.XConfigureWindow.argtypes = [c_void_p, c_ulong, c_uint, c_void_p]
x11.XGetGeometry.argtypes = [c_void_p, c_ulong] + [c_void_p] * 7
x11.XGetWindowProperty.argtypes = [c_void_p, c_ulong, c_ulong, c_long, c_long, c_int, c_ulong] + [c_void_p] * 5
x11.XFlush.argtypes = x11.XSync.argtypes = [c_void_p]

class Header(ctypes.Structure):
    _fields_ = [('type', c_int), ('serial', c_ulong), ('send_event', c_int), ('display', c_void_p)]
class MapRequest(ctypes.Structure):
    _fields_ = Header._fields_ + [('parent', c_ulong), ('window', c_ulong)]
class ConfigureRequest(ctypes.Structure):
    _fields_ = Header._fields_ + [('parent', c_ulong), ('window', c_ulong), ('x', c_int), ('y', c_int),
        ('width', c_int), ('height', c_int), ('border_width', c_int), ('above', c_ulong), ('detail', c_int),
        ('value_mask', c_ulong)]
class ClientMessage(ctypes.Structure):
    _fields_ = Header._fields_ + [('window', c_ulong), ('message_type', c_ulong), ('format', c_int),
        ('data', c_long * 5)]
class DestroyNotify(ctypes.Structure):
    _fields_ = Header._fields_ + [('event', c_ulong), ('window', c_ulong)]
class Event(ctypes.Union):
    _fields_ = [('type', c_int), ('map', MapRequest), ('configure', ConfigureRequest), ('client', ClientMessage),
                ('destroy', DestroyNotify), ('pad', c_long * 24)]
class Changes(ctypes.Structure):
    _fields_ = [('x', c_int), ('y', c_int), ('width', c_int), ('height', c_int), ('border_width', c_int),
                ('sibling', c_ulong), ('stack_mode', c_int)]

d = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(d)
atom = lambda name: x11.XInternAtom(d, name, 0)
state, fullscreen = atom(b'_NET_WM_STATE'), atom(b'_NET_WM_STATE_FULLSCREEN')
x11.XSelectInput(d, root, (1 << 19) | (1 << 20))  # SubstructureNotify, SubstructureRedirect
check = ctypes.c_ulong(x11.XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0))
for window in (root, check.value):
    x11.XChangeProperty(d, window, atom(b'_NET_SUPPORTING_WM_CHECK'), 33, 32, 0, ctypes.byref(check), 1)
supported = (c_ulong * 2)(state, fullscreen)
x11.XChangeProperty(d, root, atom(b'_NET_SUPPORTED'), 4, 32, 0, supported, 2)
x11.XSync(d, 0)
saved = {}

def asks_for_fullscreen(window):
    kind, size, count, left = c_ulong(), c_int(), c_ulong(), c_ulong()
    items = ctypes.POINTER(c_ulong)()
    x11.XGetWindowProperty(d, window, state, 0, 32, 0, 4, ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count),
                           ctypes.byref(left), ctypes.byref(items))
    return any(items[i] == fullscreen for i in range(count.value))

def set_fullscreen(window, wanted):
    if wanted and window not in saved:
        g = [c_int() for _ in range(4)]
        x11.XGetGeometry(d, window, ctypes.byref(c_ulong()), *[ctypes.byref(v) for v in g],
                         ctypes.byref(c_uint()), ctypes.byref(c_uint()))
        saved[window] = [v.value for v in g]
        x11.XMoveResizeWindow(d, window, 0, 0, x11.XDisplayWidth(d, 0), x11.XDisplayHeight(d, 0))
        x11.XChangeProperty(d, window, state, 4, 32, 0, ctypes.byref(c_ulong(fullscreen)), 1)
    elif not wanted and window in saved:
        x11.XMoveResizeWindow(d, window, *saved.pop(window))
        x11.XDeleteProperty(d, window, state)

event = Event()
while True:
    x11.XNextEvent(d, ctypes.byref(event))
    if event.type == 20:
        # A window that asks for full screen before it is shown says so in its _NET_WM_STATE.
        if asks_for_fullscreen(event.map.window):
            set_fullscreen(event.map.window, True)
        x11.XMapWindow(d, event.map.window)
    elif event.type == 23:
        e = event.configure
        changes = Changes(e.x, e.y, e.width, e.height, e.border_width, e.above, e.detail)
        x11.XConfigureWindow(d, e.window, e.value_mask, ctypes.byref(changes))
    elif event.type == 33 and event.client.message_type == state and fullscreen in event.client.data[1:3]:
        window, action = event.client.window, event.client.data[0]
        set_fullscreen(window, action == 1 or (action == 2 and window not in saved))
    elif event.type == 17:
        # X gives the next program's window the same id: a window that has gone must not stay full screen.
        saved.pop(event.destroy.window, None)
    x11.XFlush(d)
