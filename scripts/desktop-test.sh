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
# The checks in tests/desktop/ leave no compiled files in the source tree.
export PYTHONDONTWRITEBYTECODE=1

program=$(realpath "$1")
# The checks that read pictures, sounds and the X screen, and the window manager: ordinary Python files.
checks=$(realpath "$(dirname "$0")/../tests/desktop")
source "$(dirname "$0")/window-test-kit.sh" desktop-test Xvfb xdpyinfo xprop xdotool python3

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
same_picture() { python3 "$checks/same_picture.py" "$1" "$2"; }

# The tones in a raw recording checked against "HZ:TICKS" arguments in order (tests/desktop/heard_tones.py).
heard_tones() { python3 "$checks/heard_tones.py" "$@"; }

# Asks the window to close, as its close button does.
close_window() { python3 "$checks/close_window.py" "$1"; }

# Just enough of a window manager for full screen (tests/desktop/window_manager.py).
tiny_window_manager() { python3 "$checks/window_manager.py"; }

# The X screen against the headless picture $1: the whole picture at 4:3, at least 90 % of the limiting side, the
# picture's colour at every program pixel's centre (tests/desktop/fills_screen.py).
fills_screen() { python3 "$checks/fills_screen.py" "$1"; }

start_display 91 160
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

echo "--- Print with --picture-scale: the headless picture at the same scale"
mkdir "$work/scaled"
cd "$work/scaled"
"$program" --mute --picture-scale 2 --keys 'Enter' 2>"$work/scaled.err" &
pid=$!
started+=("$pid")
window=$(window_of "$pid") || fail "no window appeared"
xdotool windowfocus --sync "$window"
# The exit question plays its tones, then waits for its answer.
sleep 1.5
xdotool key Print
for _ in $(seq 50); do
  shot=$(find . -name 'voltarikum-*.png' -printf '%f\n')
  [ -n "$shot" ] && break
  sleep 0.1
done
[ -n "$shot" ] || fail "Print saved nothing with --picture-scale 2"
sleep 0.2
"$program" --headless --keys 'Enter' --picture-scale 2 --screenshot "$work/scaled-headless.png"
same_picture "$shot" "$work/scaled-headless.png" || fail "the window's scaled picture differs from the headless one"
echo "the Print-key picture at --picture-scale 2 is the headless one"
kill "$pid"
wait_for_end "$pid" 10 || true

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
  start_display 91 160 "$size"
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
start_display 91 160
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
