#!/usr/bin/env bash
# A lesson in the desktop window, under a virtual X server: a lesson of every gallery script stepped with Page Down
# to the end and with Page Up back to the start; at every step the Print-key screenshot has the gallery picture's
# pixel indices, the window's title names the step, and "." blanks the picture and shows it again. A step with
# covered values comes up covered, Page Down uncovers them, Page Up covers them again.
# Usage: scripts/desktop-lesson-test.sh path/to/voltarikum
# Exits 77 (skipped) where Xvfb, xdpyinfo, xdotool or python3 is missing.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
source_dir=$(realpath "$(dirname "$0")/..")
source "$(dirname "$0")/window-test-kit.sh" lesson-test Xvfb xdpyinfo xdotool python3
start_display 161 230

# The generators go on turning once their step is shown, so their picture is the headless one only at the moment of
# the hand-over; the other gallery pages wait for a key.
moving="single-phase-generator three-phase-generator"
names=()
lesson="$work/gallery.stunde"
echo "# Voltarikum-Stunde 1" >"$lesson"
for script in "$source_dir"/docs/gallery/*.keys; do
  name=$(basename "$script" .keys)
  names+=("$name")
  echo "## $name" >>"$lesson"
  while IFS= read -r line || [ -n "$line" ]; do echo "Tasten: $line" >>"$lesson"; done <"$script"
done
count=${#names[@]}

cat >"$work/same.py" <<'PYEOF'
import struct, sys, zlib
def pixels(path):
    data, pos, idat, palette = open(path, 'rb').read(), 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR': width, height = struct.unpack('>II', body[:8])
        elif kind == b'PLTE': palette = body
        elif kind == b'IDAT': idat += body
        pos += 12 + length
    raw, rows, previous = zlib.decompress(idat), [], bytearray(width)
    for y in range(height):
        kind, row = raw[y * (width + 1)], bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        for x in range(width):
            a, b, c = (row[x - 1] if x else 0), previous[x], (previous[x - 1] if x else 0)
            if kind == 1: row[x] = (row[x] + a) & 255
            elif kind == 2: row[x] = (row[x] + b) & 255
            elif kind == 3: row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row)); previous = row
    return palette, rows
if sys.argv[2] == 'blank':
    palette, rows = pixels(sys.argv[1])
    sys.exit(0 if palette[:3] == b'\0\0\0' and all(not any(r) for r in rows) else 1)
sys.exit(0 if pixels(sys.argv[1]) == pixels(sys.argv[2]) else 1)
PYEOF

mkdir "$work/shots"
cd "$work/shots"
"$program" --mute --lesson "$lesson" 2>"$work/window.err" &
pid=$!
started+=("$pid")
window=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" --name '^Voltarikum' | head -n 1) ||
  fail "no window appeared"
xdotool windowfocus --sync "$window"

# Print, and the file it saved.
shot() {
  local before
  before=$(find . -name 'voltarikum-*.png' | wc -l)
  xdotool key Print
  for _ in $(seq 50); do
    [ "$(find . -name 'voltarikum-*.png' | wc -l)" -gt "$before" ] && break
    sleep 0.1
  done
  ls -t voltarikum-*.png | head -n 1
}

# Step $1 (1-based) is on view: its title (unless $2 is "picture"), and its gallery picture.
check_step() {
  local step=$1 name=${names[$(($1 - 1))]} title
  sleep 0.4
  if [ "${2:-}" != picture ]; then
    title=$(xdotool getwindowname "$window")
    [ "$title" = "Voltarikum - Schritt $step von $count: $name" ] || fail "step $step: the title is \"$title\""
  fi
  case " $moving " in *" $name "*) return 0 ;; esac
  # A busy machine may show the step a moment late: a few looks before it counts as different.
  for _ in 1 2 3 4 5 6; do
    python3 "$work/same.py" "$(shot)" "$source_dir/docs/images/$name.png" 2>/dev/null && return 0
    sleep 0.5
  done
  python3 "$work/same.py" "$(shot)" "$source_dir/docs/images/$name.png" ||
    fail "step $step ($name) differs from its gallery picture"
}

check_step 1
for step in $(seq 2 "$count"); do
  xdotool key Next
  check_step "$step"
done
echo "forward: every step showed its gallery picture"
for step in $(seq $((count - 1)) -1 1); do
  xdotool key Prior
  check_step "$step"
done
echo "back: every step showed its gallery picture again"

xdotool key End
check_step "$count"
xdotool key Home
check_step 1
xdotool key period
sleep 0.4
python3 "$work/same.py" "$(shot)" blank || fail "'.' should blank the picture"
xdotool key period
check_step 1 picture
echo "'.' blanked the picture and showed it again"
kill -0 "$pid" || fail "the window ended during the lesson"
kill "$pid"
wait "$pid" 2>/dev/null || true

echo "--- at a line input '.' is the decimal point, and Page Down still steps"
cat >"$work/input.stunde" <<'LESSON'
# Voltarikum-Stunde 1
## Zweites Signal
Tasten: 3 a F10
## Blindwiderstand XL
Tasten: 5 a
LESSON
"$program" --mute --lesson "$work/input.stunde" 2>"$work/input.err" &
pid=$!
started+=("$pid")
window=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" --name '^Voltarikum' | head -n 1) ||
  fail "no window appeared"
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool type '.5'
sleep 0.4
"$program" --headless --keys '3 a F10 . 5' --screenshot "$work/decimal.png"
python3 "$work/same.py" "$(shot)" "$work/decimal.png" || fail "'.' in the line input should be typed as the decimal point"
echo "'.' typed into the line input"
xdotool key Next
sleep 0.4
"$program" --headless --keys '5 a' --screenshot "$work/xl.png"
python3 "$work/same.py" "$(shot)" "$work/xl.png" || fail "Page Down at a line input should go to the next step"
echo "Page Down at the line input went to the next step"
kill "$pid"
wait "$pid" 2>/dev/null || true

echo "--- a step with covered values: Page Down uncovers them, the next goes on, Page Up covers them again"
cat >"$work/covered.stunde" <<'LESSON'
# Voltarikum-Stunde 1
## Xc ausrechnen
Tasten: 5 b
Werte: verdeckt
## Reihenschaltung
Tasten: 6
LESSON
"$program" --headless --keys '5 b' --hide-values --screenshot "$work/xc-covered.png"
"$program" --headless --keys '5 b' --screenshot "$work/xc.png"
"$program" --headless --keys '6' --screenshot "$work/series.png"
python3 "$work/same.py" "$work/xc-covered.png" "$work/xc.png" && fail "--hide-values should cover the Xc page's results"
"$program" --mute --lesson "$work/covered.stunde" 2>"$work/covered.err" &
pid=$!
started+=("$pid")
window=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" --name '^Voltarikum' | head -n 1) ||
  fail "no window appeared"
xdotool windowfocus --sync "$window"
# Each look waits a little for a busy machine before it counts as different.
shows() {
  for _ in 1 2 3 4 5 6; do
    sleep 0.4
    python3 "$work/same.py" "$(shot)" "$1" && return 0
  done
  return 1
}
shows "$work/xc-covered.png" || fail "the step should come up with its values covered"
xdotool key Next
shows "$work/xc.png" || fail "Page Down should uncover the values"
xdotool key Next
shows "$work/series.png" || fail "the next Page Down should go to the next step"
xdotool key Prior
shows "$work/xc.png" || fail "Page Up should go back to the step with its values shown"
xdotool key Prior
shows "$work/xc-covered.png" || fail "Page Up from the shown values should cover them again"
echo "covered values: shown, stepped and covered again"
echo "desktop lesson: all checks passed"
