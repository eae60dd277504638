#!/usr/bin/env python3
"""Usage: fills_screen.py PICTURE.png. The X screen as it is seen, against the headless picture (whose edges must
not be black, so that the picture's extent shows): the picture lies wholly on the screen, keeps 4:3, fills at
least 90 % of the side that limits it, and the screen pixel at the centre of each program pixel shows that
pixel's colour."""
import ctypes, sys
from indexed_png import read_indexed_png

class XImage(ctypes.Structure):
    _fields_ = [('width', ctypes.c_int), ('height', ctypes.c_int), ('xoffset', ctypes.c_int), ('format', ctypes.c_int),
                ('data', ctypes.c_void_p), ('byte_order', ctypes.c_int), ('bitmap_unit', ctypes.c_int),
                ('bitmap_bit_order', ctypes.c_int), ('bitmap_pad', ctypes.c_int), ('depth', ctypes.c_int),
                ('bytes_per_line', ctypes.c_int), ('bits_per_pixel', ctypes.c_int)]
x11 = ctypes.CDLL('libX11.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
d = x11.XOpenDisplay(None)
W, H = x11.XDisplayWidth(d, 0), x11.XDisplayHeight(d, 0)
image = x11.XGetImage(d, x11.XDefaultRootWindow(d), 0, 0, W, H, 0xFFFFFFFF, 2).contents  # ZPixmap
assert image.bits_per_pixel == 32 and image.depth == 24, 'expected a 24-bit screen'
pitch = image.bytes_per_line
screen = ctypes.string_at(image.data, pitch * H)
colour = lambda x, y: (screen[y * pitch + 4 * x + 2], screen[y * pitch + 4 * x + 1], screen[y * pitch + 4 * x])

(width, height), palette, rows = read_indexed_png(sys.argv[1])
expected = lambda x, y: tuple(palette[3 * rows[y][x]:3 * rows[y][x] + 3])
assert all(expected(x, y) != (0, 0, 0) for x, y in [(0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)])
lit = [(x, y) for y in range(0, H) for x in (0, W // 2, W - 1) if colour(x, y) != (0, 0, 0)]
top, bottom = min(y for _, y in lit), max(y for _, y in lit)
middle = (top + bottom) // 2
lit_row = [x for x in range(W) if colour(x, middle) != (0, 0, 0)]
left, right = min(lit_row), max(lit_row)
w, h = right - left + 1, bottom - top + 1
print('picture %d x %d at (%d, %d) on the %d x %d screen' % (w, h, left, top, W, H))
if abs(3 * w - 4 * h) > 4:
    sys.exit('the picture is not 4:3')
if max(w / W, h / H) < 0.9:
    sys.exit('the picture fills less than 90 % of the screen')
wrong = [(x, y) for y in range(height) for x in range(width)
         if colour(left + (2 * x + 1) * w // (2 * width), top + (2 * y + 1) * h // (2 * height)) != expected(x, y)]
if wrong:
    sys.exit('%d program pixels show another colour at their centre, the first (%d, %d)' % (len(wrong), *wrong[0]))
