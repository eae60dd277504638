# The window tests' common ground, sourced by scripts/desktop-*.sh: the tools they need (exit 77, skipped, where one
# is missing), a work folder of their own that goes when they end, with every process they started, and virtual X
# servers.
# Usage: source scripts/window-test-kit.sh NAME TOOL ...   (NAME names the work folder)
for tool in "${@:2}"; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"; exit 77; }
done

# The real path: the program names its screenshots by the folder it finds itself in.
work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/voltarikum-$1.XXXXXX")")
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

# A display of our own among :FIRST ... :LAST (each test its own numbers), never :0: a program started without
# DISPLAY must not find it. Without -noreset the server starts afresh when xdpyinfo, its first client, leaves, and
# a client connecting meanwhile would find no display.
# Usage: start_display FIRST LAST [SIZE]   (SIZE 1280x1024 unless given)
start_display() {
  local n pid
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${3:-1280x1024}x24" -nolisten tcp -noreset >"$work/xvfb-$n.log" 2>&1 &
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
