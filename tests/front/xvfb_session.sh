# Sourced by the window tests: skips (77) when a tool is missing, then gives a scratch folder ($tmp),
# a list of processes stopped at exit ($pids) and a fresh Xvfb display of the given size in DISPLAY.
# Usage: source xvfb_session.sh WIDTHxHEIGHT TOOL...
xvfb_size=$1
shift
for tool in "$@"; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (tools/setup.sh installs it); the window test needs it"
    exit 77
  fi
done
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb takes a free display number itself and writes it on descriptor 3.
# With xvfb_screen_file set, Xvfb also keeps its screen in $tmp/Xvfb_screen0 (an XWD picture), for a
# test to read what the display shows.
Xvfb -displayfd 3 -screen 0 "${xvfb_size}x24" -nolisten tcp ${xvfb_screen_file:+-fbdir "$tmp"} 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "FAILED: Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$tmp/display")"

# Prints the id of the game's window once it is mapped, or nothing if the game (process PID) ends first.
# A sanitizer build on a loaded two-core machine can take well over 20 s to load its content, so the
# wait is generous.
# Usage: window=$(wait_for_window PID)
wait_for_window() {
  local id=""
  for _ in $(seq 600); do
    id=$(xdotool search --name '^pocket-racer$' 2>/dev/null | head -1)
    [ -n "$id" ] && break
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  echo "$id"
}
