#!/usr/bin/env bash
# The desktop window end to end, under a virtual X server: keys typed into the window and the Print-key
# screenshot against the headless picture of the same keys, closing the window, the exit question's tones through
# SDL's disk audio, the processor time of the waiting menu; in full screen (--fullscreen, Alt+Enter) at 1280 x 800
# and 1920 x 1080 the picture on the X screen, the window's title after Print, a --scale too large for the screen,
# and the X server lost during a run with outputs.
# Usage: scripts/desktop-test.sh path/to/voltarikum
# Exits 77 (skipped) where Xvfb, xdpyinfo, xprop, xdotool or python3 is missing.
set -euo pipefail
# xdotool types "ü" only in a UTF-8 locale, and a fresh machine may have none set.
export LC_ALL=C.UTF-8

skipped=77
for tool in Xvfb xdpyinfo xprop xdotool python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"
    exit "$skipped"
  fi
done

program=$(realpath "$1")
# The real path: the program names its screenshots by the folder it finds itself in.
work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/voltarikum-desktop-test.XXXXXX")")
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# A display of our own, never :0: a program started without DISPLAY must not find this one.
# $1: the screen's size, 1280x1024 unless given.
start_display() {
  local n pid
  for n in $(seq 91 160); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${1:-1280x1024}x24" -nolisten tcp >"$work/xvfb-$n.log" 2>&1 &
    pid=$!
    for _ in $(seq 50); do
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        started+=("$pid")
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
  done
  fail "no virtual X server would start"
}

# The program's window, once it is shown.
window_of() {
  timeout 15 xdotool search --sync --onlyvisible --pid "$1" --name '^Voltarikum$' | head -n 1
}

# Waits up to $2 seconds for process $1 to end and gives its exit status; 124 if it is still running.
wait_for_end() {
  local pid=$1 limit=$2
  for _ in $(seq $((limit * 10))); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" && return 0 || return $?; }
    sleep 0.1
  done
  return 124
}

# The 8-bit indexed PNG files of the program's screenshots, read by the checks below (PYTHONPATH=$work).
cat >"$work/indexed_png.py" <<'EOF'
import struct, sys, zlib

def read_indexed_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path + ': not a PNG'
    pos, idat, palette = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour_type, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert (depth, colour_type, interlace) == (8, 3, 0), path + ': not 8-bit indexed'
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw, rows, previous = zlib.decompress(idat), [], bytearray(width)
    for y in range(height):
        start = y * (width + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + width])
        for x in range(width):
            left = row[x - 1] if x else 0
            up, up_left = previous[x], (previous[x - 1] if x else 0)
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 255
        rows.append(bytes(row))
        previous = row
    return (width, height), palette, rows
EOF

# Pixel indices and palettes of two 8-bit indexed PNG files, compared.
same_picture() {
  PYTHONPATH="$work" python3 - "$1" "$2" <<'EOF'
import sys
from indexed_png import read_indexed_png

size_a, palette_a, rows_a = read_indexed_png(sys.argv[1])
size_b, palette_b, rows_b = read_indexed_png(sys.argv[2])
if size_a != size_b or palette_a != palette_b:
    sys.exit('size or palette differ: %s %s' % (size_a, size_b))
differing = [y for y in range(size_a[1]) if rows_a[y] != rows_b[y]]
if differing:
    sys.exit('pixel indices differ in %d rows, the first at y = %d' % (len(differing), differing[0]))
EOF
}

# The tones in a raw recording (signed 16-bit, mono, 44.1 kHz), checked against "HZ:TICKS" arguments in order:
# frequencies from the sign changes within 3 %, lengths within 10 %.
heard_tones() {
  python3 - "$@" <<'EOF'
import struct, sys
rate, tick_s = 44100, 1 / 18.2064819
data = open(sys.argv[1], 'rb').read()
expected = [tuple(map(float, arg.split(':'))) for arg in sys.argv[2:]]
samples = struct.unpack('<%dh' % (len(data) // 2), data[:len(data) // 2 * 2])
# Runs of one sign (half periods); silence between them separates tones.
runs, sign, length, after_silence = [], 0, 0, True
for s in samples:
    now = (s > 0) - (s < 0)
    if now == sign and now != 0:
        length += 1
        continue
    if sign != 0:
        runs.append((length, after_silence))
        after_silence = False
    if now == 0:
        after_silence = True
    sign, length = now, 1
if sign != 0:
    runs.append((length, after_silence))
# A tone is a stretch of half periods of one length; where two tones meet one half period may be cut or joined.
segments = []
for length, silence_before in runs:
    last = segments[-1] if segments else None
    if last and not silence_before and abs(length - last['half']) <= max(2, 0.2 * last['half']):
        last['runs'] += 1
        last['samples'] += length
    else:
        segments.append({'half': length, 'runs': 1, 'samples': length})
tones = [(rate * s['runs'] / (2 * s['samples']), s['samples'] / rate) for s in segments if s['runs'] >= 20]
describe = lambda ts: ', '.join('%.0f Hz %.0f ms' % (hz, 1000 * s) for hz, s in ts)
print('tones heard: ' + describe(tones))
wanted = [(hz, ticks * tick_s) for hz, ticks in expected]
if len(tones) != len(wanted) or any(abs(hz - w_hz) > 0.03 * w_hz or abs(s - w_s) > 0.1 * w_s
                                    for (hz, s), (w_hz, w_s) in zip(tones, wanted)):
    sys.exit('expected: ' + describe(wanted))
EOF
}

# Asks the window to close, as its close button does.
close_window() {
  python3 - "$1" <<'EOF'
import ctypes, sys
x11 = ctypes.CDLL('libX11.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                ('format', ctypes.c_int), ('data', ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [('client', ClientMessage), ('pad', ctypes.c_long * 24)]

display = x11.XOpenDisplay(None)
window = int(sys.argv[1])
event = Event()
event.client.type = 33  # ClientMessage
event.client.window = window
event.client.message_type = x11.XInternAtom(display, b'WM_PROTOCOLS', 0)
event.client.format = 32
event.client.data[0] = x11.XInternAtom(display, b'WM_DELETE_WINDOW', 0)
x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
EOF
}

# Just enough of a window manager for full screen (X has none of its own): it maps and places windows as they
# ask and grants EWMH's _NET_WM_STATE_FULLSCREEN, which is how SDL asks for full screen.
tiny_window_manager() {
  python3 - <<'EOF'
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
EOF
}

# The X screen as it is seen, against the headless picture $1 (whose edges must not be black, so that the
# picture's extent shows): the picture lies wholly on the screen, keeps 4:3, fills at least 90 % of the side that
# limits it, and the screen pixel at the centre of each program pixel shows that pixel's colour.
fills_screen() {
  PYTHONPATH="$work" python3 - "$1" <<'EOF'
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
EOF
}

start_display
echo "virtual display $DISPLAY"
# In a sanitized build the leak checker would blame the program for what the system's libraries keep until exit.
printf 'leak:libdbus-1.so\nleak:libX11.so\n' >"$work/leaks.supp"
export LSAN_OPTIONS="suppressions=$work/leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

echo "--- keys typed into the window, Print, and the headless picture of the same keys"
mkdir "$work/window"
cd "$work/window"
"$program" --mute --trace "$work/closed.jsonl" 2>"$work/window.err" &
pid=$!
started+=("$pid")
window=$(window_of "$pid") || fail "no window appeared"
[ -n "$window" ] || fail "no window appeared"
# Without a window manager the window gets the keyboard only when asked.
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key Return
# The exit question plays its tones, then waits for its answer.
sleep 1
xdotool type 'xüa'
xdotool key BackSpace
sleep 0.5
xdotool key Print
sleep 0.2
xdotool key Print
for _ in $(seq 50); do
  [ "$(find . -name 'voltarikum-*.png' | wc -l)" -ge 2 ] && break
  sleep 0.1
done
shots=$(find . -name 'voltarikum-*.png' -printf '%f\n' | sort)
echo "$shots"
[ "$(echo "$shots" | grep -cE '^voltarikum-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png$')" -eq 2 ] ||
  fail "Print twice should leave two files named voltarikum-YYYYMMDD-HHMMSS[-N].png"
for shot in $shots; do
  grep -qF "voltarikum: screen saved as $work/window/$shot" "$work/window.err" ||
    fail "stderr does not say where $shot went: $(cat "$work/window.err")"
done
"$program" --headless --keys 'Enter x ü a Backspace' --screenshot "$work/headless.png"
same_picture "$(echo "$shots" | head -n 1)" "$work/headless.png" ||
  fail "the window's screenshot differs from the headless one"
echo "the Print-key screenshot has the headless picture's pixel indices"

echo "--- closing the window"
close_window "$window"
status=0
wait_for_end "$pid" 5 || status=$?
[ "$status" -eq 0 ] || fail "closing the window should end the program with status 0, not $status"
tail -n 1 "$work/closed.jsonl" | grep -q '"op":"exit","by":"quit"' ||
  fail "the trace should end with the window closed: $(tail -n 1 "$work/closed.jsonl")"
echo "the program ended with the window"

echo "--- the exit question's tones, and the outputs of a scripted window"
cd "$work"
status=0
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" timeout 30 "$program" --keys 'Enter Enter' \
  --screenshot "$work/end.png" --trace "$work/end.jsonl" || status=$?
[ "$status" -eq 0 ] || fail "Enter, Enter should end the program with status 0, not $status"
heard_tones "$work/sound.raw" 698:3 440:3 1046:5 1046:3 440:3 698:5 || fail "the tones are wrong"
[ "$(grep -c '"op":"tone"' "$work/end.jsonl")" -eq 6 ] && tail -n 1 "$work/end.jsonl" | grep -q '"op":"exit","by":"program"' ||
  fail "the window's trace should hold the six tones and the end: $(cat "$work/end.jsonl")"
"$program" --headless --keys 'Enter Enter' --screenshot "$work/end-headless.png"
same_picture "$work/end.png" "$work/end-headless.png" || fail "the window's --screenshot differs from the headless one"

echo "--- processor time of the waiting menu"
SDL_AUDIODRIVER=dummy "$program" 2>/dev/null &
pid=$!
started+=("$pid")
window_of "$pid" >/dev/null || fail "no window appeared"
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
before=$(ticks "$pid")
sleep 10
after=$(ticks "$pid")
kill -0 "$pid" 2>/dev/null || fail "the program ended while the menu waited"
percent=$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }')
echo "idle processor time: $percent % of one core"
awk -v p="$percent" 'BEGIN { exit !(p <= 2) }' || fail "the waiting menu should take at most 2 % of one core"

# fills_screen with the power page, retried for up to 10 s: the keys play in real time, and the page is on screen
# once the menu's prompt has finished blinking. $1 says when, for the failure.
until_filled() {
  for try in $(seq 20); do
    fills_screen "$work/power.png" >"$work/fill.txt" 2>&1 && break
    [ "$try" -lt 20 ] || fail "$1: $(cat "$work/fill.txt")"
    sleep 0.5
  done
  cat "$work/fill.txt"
}

echo "--- full screen at 1280 x 800 and 1920 x 1080: the whole picture, as large as it fits, sharp"
keys='8 i Left*30'
"$program" --headless --keys "$keys" --screenshot "$work/power.png"
for size in 1280x800 1920x1080; do
  start_display "$size"
  tiny_window_manager 2>/dev/null &
  started+=("$!")
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  mkdir "$work/full-$size"
  cd "$work/full-$size"
  "$program" --fullscreen --mute --keys "$keys" 2>"$work/full-$size.err" &
  pid=$!
  started+=("$pid")
  window=$(window_of "$pid") || fail "no window appeared at $size"
  until_filled "at $size"

  echo "--- the title after Print, at $size"
  xdotool windowfocus --sync "$window"
  xdotool key Print
  for _ in $(seq 50); do
    shot=$(find . -name 'voltarikum-*.png' -printf '%f\n')
    [ -n "$shot" ] && break
    sleep 0.1
  done
  [ -n "$shot" ] || fail "Print saved nothing at $size"
  sleep 0.2
  title=$(xdotool getwindowname "$window")
  [ "$title" = "Bild gespeichert: $shot" ] || fail "the title after Print is \"$title\""
  echo "title: $title"
  # A folder that has gone cannot take the file: the title says so.
  cd "$work"
  rm -rf "$work/full-$size"
  xdotool key Print
  sleep 0.5
  title=$(xdotool getwindowname "$window")
  [ "$title" = "Bild konnte nicht gespeichert werden" ] || fail "the title after a failed Print is \"$title\""
  echo "title: $title"
  sleep 4.5
  title=$(xdotool getwindowname "$window")
  [ "$title" = "Voltarikum" ] || fail "the title should be the program's name again after a few seconds, not \"$title\""
  # Gone before the next program's window is looked for: a window vanishing meanwhile fails xdotool's search.
  kill "$pid"
  wait_for_end "$pid" 10 || true
done

echo "--- Alt+Enter fills the screen from a window (1920 x 1080)"
"$program" --mute --keys "$keys" &
pid=$!
started+=("$pid")
window=$(window_of "$pid") || fail "no window appeared"
xdotool windowfocus --sync "$window"
# As above: a moment for the program to take the focus before the key.
sleep 0.5
xdotool key alt+Return
until_filled "after Alt+Enter"
kill "$pid"
wait_for_end "$pid" 10 || true

echo "--- a --scale larger than the screen (1920 x 1080)"
status=0
"$program" --scale 3 --mute --keys 'Enter Enter' 2>"$work/scale.err" || status=$?
[ "$status" -eq 0 ] || fail "--scale 3 should run and end with status 0, not $status"
# (A sanitized build adds its own report to standard error.)
said=$(grep '^voltarikum:' "$work/scale.err" || true)
[ "$said" = "voltarikum: --scale 3 does not fit the screen (1920 x 1080); using --scale 2" ] ||
  fail "--scale 3 on 1920 x 1080 should say in one line that it uses 2, not: $(cat "$work/scale.err")"
echo "$said"

echo "--- the X server lost during a run with outputs"
start_display
server=${started[-1]}
mkdir "$work/lost"
cd "$work/lost"
echo old >s.png
echo old >t.jsonl
"$program" --mute --keys '8 Right*3' --trace t.jsonl --screenshot s.png 2>"$work/lost.err" &
pid=$!
started+=("$pid")
window_of "$pid" >/dev/null || fail "no window appeared"
sleep 1
kill -KILL "$server"
status=0
wait_for_end "$pid" 10 || status=$?
[ "$status" -eq 1 ] || fail "a lost display should end the program with status 1, not $status"
# (A sanitized build adds its own report to standard error.)
said=$(grep -v '^==' "$work/lost.err" || true)
[ "$said" = "voltarikum: lost the display $DISPLAY; the output files are as they were" ] ||
  fail "a lost display should be one line of the program's own, not: $(cat "$work/lost.err")"
echo "$said"
[ "$(ls -A)" = "$(printf 's.png\nt.jsonl')" ] || fail "the folder should hold the two old files alone: $(ls -A)"
[ "$(cat s.png t.jsonl)" = "$(printf 'old\nold')" ] || fail "the outputs should be as they were"
cd "$work"

echo "desktop window: all checks passed"
