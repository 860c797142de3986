# Sourced by the web tools: Debian's emscripten with a writable library cache and its node modules.
# Debian keeps emscripten's cache frozen under its install folder; builds need one they can add to.
RACER_WEB_CACHE=${RACER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pocket-racer-web}
export RACER_WEB_CACHE
if ! command -v emcc >/dev/null; then
  echo "web: emscripten is not installed; tools/setup.sh --web installs it" >&2
  return 77 2>/dev/null || exit 77
fi
em_version=$(emcc --version | awk 'NR == 1 { print $NF == "()" ? $(NF-1) : $NF }')
export EM_CACHE=$RACER_WEB_CACHE/em-cache-$em_version
if [ ! -f "$EM_CACHE/sysroot_install.stamp" ]; then
  rm -rf "$EM_CACHE"
  mkdir -p "$RACER_WEB_CACHE"
  cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
  mv "$EM_CACHE.tmp" "$EM_CACHE"
fi
export NODE_PATH=/usr/share/nodejs
