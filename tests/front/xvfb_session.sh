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
Xvfb -displayfd 3 -screen 0 "${xvfb_size}x24" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "FAILED: Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$tmp/display")"
