#!/usr/bin/env bash
# The desktop window end to end, under a virtual X server: keys typed into the window and the Print-key
# screenshot against the headless picture of the same keys, closing the window, the exit question's tones through
# SDL's disk audio, and the processor time of the waiting menu.
# Usage: scripts/desktop-test.sh path/to/voltarikum
# Exits 77 (skipped) where Xvfb, xdpyinfo, xdotool or python3 is missing.
set -euo pipefail
# xdotool types "ü" only in a UTF-8 locale, and a fresh machine may have none set.
export LC_ALL=C.UTF-8

skipped=77
for tool in Xvfb xdpyinfo xdotool python3; do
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
start_display() {
  local n pid
  for n in $(seq 91 160); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb-$n.log" 2>&1 &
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

# Pixel indices and palettes of two 8-bit indexed PNG files, compared.
same_picture() {
  python3 - "$1" "$2" <<'EOF'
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

echo "desktop window: all checks passed"
