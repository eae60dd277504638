#!/usr/bin/env bash
# The save keys under a desktop that binds Print for itself: openbox in Debian's stock configuration, under a
# virtual X server. In a window Ctrl+S saves the picture and the key reaches no page, while Print is the desktop's;
# in full screen (Alt+Enter, --fullscreen) the window holds the keyboard and Print saves, also after F12; back in a
# window the desktop has Print again. Each saved picture equals the headless one of the same keys, and the title says
# where it went.
# Usage: scripts/desktop-save-keys-test.sh path/to/voltarikum
# Exits 77 (skipped) where Xvfb, xdpyinfo, xprop, xdotool, python3 or openbox is missing.
set -euo pipefail
export LC_ALL=C.UTF-8
export PYTHONDONTWRITEBYTECODE=1

program=$(realpath "$1")
checks=$(realpath "$(dirname "$0")/../tests/desktop")
source "$(dirname "$0")/window-test-kit.sh" save-keys-test Xvfb xdpyinfo xprop xdotool python3 openbox
stock_config=/etc/xdg/openbox/rc.xml
grep -q '<keybind key="Print">' "$stock_config" 2>/dev/null ||
  { echo "skipped: $stock_config binds no Print key"; exit 77; }

# Apart from the other window tests' displays.
start_display 231 300
echo "virtual display $DISPLAY"

# openbox as Debian ships it, with no user configuration of its own. Its Print runs "scrot": a stand-in comes first
# on its path and leaves a mark, so that the test sees the desktop take the key (and never writes a real
# screenshot; without any scrot openbox would show an error that takes the focus).
mkdir -p "$work/openbox/bin" "$work/openbox/config"
cat >"$work/openbox/bin/scrot" <<EOF
#!/bin/sh
touch "$work/openbox/took-print"
EOF
chmod +x "$work/openbox/bin/scrot"
(cd "$work/openbox" && HOME="$work/openbox" XDG_CONFIG_HOME="$work/openbox/config" PATH="$work/openbox/bin:$PATH" \
  exec openbox --config-file "$stock_config" >"$work/openbox.log" 2>&1) &
window_manager=$!
started+=("$window_manager")
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$window_manager" 2>/dev/null || break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  fail "openbox did not start: $(cat "$work/openbox.log")"

same_picture() { python3 "$checks/same_picture.py" "$1" "$2"; }

# The program's window, once it is shown.
window_of() {
  timeout 15 xdotool search --sync --onlyvisible --pid "$1" --name '^Voltarikum$' | head -n 1
}

screenshots() { find . -maxdepth 1 -name 'voltarikum-*.png' -printf '%f\n' | sort; }

# Presses the save key $1 until the picture it saves equals the headless picture $2, at most $3 times (the keys
# play in real time, a loaded machine may show their page late, and a blinking prompt is in one phase of two);
# each miss is removed. The file's name
# goes to $saved.
saved=""
save_same() {
  local key=$1 expected=$2 tries=$3 before shot=""
  for try in $(seq "$tries"); do
    before=$(screenshots)
    xdotool key "$key"
    shot=""
    for _ in $(seq 50); do
      shot=$(comm -13 <(echo "$before") <(screenshots) | head -n 1)
      [ -n "$shot" ] && break
      sleep 0.1
    done
    if [ -n "$shot" ]; then
      if same_picture "$shot" "$expected" >"$work/same.txt" 2>&1; then
        saved=$shot
        return 0
      fi
      [ "$try" -lt "$tries" ] && rm -f "$shot"
    fi
    sleep 0.5
  done
  fail "$key saved no picture equal to $(basename "$expected") in $tries tries: ${shot:-no file} $(cat "$work/same.txt" 2>/dev/null)"
}

# The window's title says where the picture $2 went, for a few seconds, and stderr says it too.
says_saved() {
  local window=$1 shot=$2 title=""
  for _ in $(seq 30); do
    title=$(xdotool getwindowname "$window")
    [ "$title" = "Bild gespeichert: $shot" ] && break
    sleep 0.1
  done
  [ "$title" = "Bild gespeichert: $shot" ] || fail "the title after saving $shot is \"$title\""
  grep -qF "voltarikum: screen saved as $PWD/$shot" "$3" || fail "stderr does not say where $shot went: $(cat "$3")"
  echo "title: $title"
}

# Waits until the window is in full screen ($2 = 1) or not ($2 = 0), as the window manager sets it.
until_fullscreen() {
  local want=$2 now
  for _ in $(seq 50); do
    now=0
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN && now=1
    [ "$now" -eq "$want" ] && return 0
    sleep 0.1
  done
  fail "the window's full screen should be $want"
}

# Print goes to openbox, not to the program: openbox's scrot leaves its mark and no picture of ours appears.
print_is_the_desktops() {
  local before
  before=$(screenshots)
  rm -f "$work/openbox/took-print"
  xdotool key Print
  for _ in $(seq 50); do
    [ -e "$work/openbox/took-print" ] && break
    sleep 0.1
  done
  [ -e "$work/openbox/took-print" ] || fail "$1: openbox should have taken Print"
  sleep 1
  [ "$(screenshots)" = "$before" ] || fail "$1: Print reached the program: $(screenshots)"
  echo "$1: Print is openbox's"
}

echo "--- in a window: Ctrl+S saves the colour page, and no \"s\" reaches it"
# The colour page takes any key, and "s" chooses black on white: a key that got through would leave the page.
"$program" --headless --keys 'f' --screenshot "$work/colour.png"
mkdir "$work/window"
cd "$work/window"
"$program" --mute --keys 'f' 2>"$work/window.err" &
pid=$!
started+=("$pid")
window=$(window_of "$pid") || fail "no window appeared"
[ -n "$window" ] || fail "no window appeared"
xdotool windowactivate --sync "$window"
save_same ctrl+s "$work/colour.png" 20
shot=$saved
echo "$shot"
[[ "$shot" =~ ^voltarikum-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png$ ]] || fail "$shot is not named voltarikum-YYYYMMDD-HHMMSS[-N].png"
says_saved "$window" "$shot" "$work/window.err"
# The page is still there for a second save: a key that had reached it would have left it for the menu. (Its prompt
# blinks, so a save equals the headless picture only in the same phase: it is tried again.)
sleep 1
save_same ctrl+s "$work/colour.png" 20
echo "$saved: the colour page still waits for its key"
print_is_the_desktops "in a window"

echo "--- Alt+Enter: in full screen Print saves, and openbox does not see it"
xdotool windowactivate --sync "$window"
xdotool key alt+Return
until_fullscreen "$window" 1
rm -f ./*.png "$work/openbox/took-print"
save_same Print "$work/colour.png" 20
shot=$saved
[ ! -e "$work/openbox/took-print" ] || fail "openbox saw Print in full screen"
says_saved "$window" "$shot" "$work/window.err"

echo "--- Alt+Enter back to a window: the desktop has Print again, Ctrl+S still saves"
xdotool key alt+Return
until_fullscreen "$window" 0
rm -f ./*.png
save_same ctrl+s "$work/colour.png" 20
echo "$saved"
print_is_the_desktops "back in a window"
kill "$pid"
wait "$pid" 2>/dev/null || true

echo "--- --fullscreen, F12, then Print"
keys='8 i Left*30 F12'
"$program" --headless --keys "$keys" --screenshot "$work/frozen.png"
mkdir "$work/full"
cd "$work/full"
"$program" --fullscreen --mute --keys "$keys" 2>"$work/full.err" &
pid=$!
started+=("$pid")
window=$(window_of "$pid") || fail "no window appeared in full screen"
[ -n "$window" ] || fail "no window appeared in full screen"
until_fullscreen "$window" 1
xdotool windowactivate --sync "$window"
rm -f "$work/openbox/took-print"
save_same Print "$work/frozen.png" 20
shot=$saved
[ ! -e "$work/openbox/took-print" ] || fail "openbox saw Print in full screen"
says_saved "$window" "$shot" "$work/full.err"
# Print is no key of the program's: the page stays frozen for the next one.
sleep 1
save_same Print "$work/frozen.png" 1
echo "$saved: the page is still frozen"

echo "save keys under openbox: all checks passed"
