#!/usr/bin/env bash
# Installs the Debian packages the build needs: as root it installs them, otherwise it prints the line.
# --web adds the web build's tools (emscripten, the source packages' tools, Chromium, npm), Debian's deb-src
# entry for tools/web_deps.sh, and the browser tests' npm package.
# usage: tools/setup.sh [--web]
set -euo pipefail
cd "$(dirname "$0")/.."
web=0
[ "${1:-}" = "--web" ] && web=1
packages=(cmake ninja-build g++ pkg-config libsqlite3-dev nlohmann-json3-dev libgtest-dev libgmock-dev
          libbenchmark-dev libglm-dev libcli11-dev gnuplot-nox sqlite3 libsdl2-dev libsdl2-ttf-dev
          fonts-dejavu-core libpng-dev clang-14 libclang-rt-14-dev xvfb xdotool)
if [ $web -eq 1 ]; then
  packages+=(emscripten dpkg-dev tcl chromium)
  # A node of the machine's own (another vendor's package, say) serves as well as Debian's.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

# The source packages come from the suites the binary packages come from.
if [ $web -eq 1 ] && ! grep -rqs "^Types:.*deb-src" /etc/apt/sources.list.d/ && ! grep -qs "^deb-src" /etc/apt/sources.list; then
  if [ "$(id -u)" -eq 0 ]; then
    cat >/etc/apt/sources.list.d/pocket-racer-src.sources <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    apt-get update
  else
    echo "the web build needs Debian's deb-src entry; as root, tools/setup.sh --web adds it" >&2
    exit 1
  fi
fi
web_tests() {
  [ $web -eq 1 ] || return 0
  [ -d tests/web/node_modules/playwright-core ] || (cd tests/web && npm ci --no-audit --no-fund)
}
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  web_tests
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends "${missing[@]}" || { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; }
  web_tests
else
  echo "missing packages; install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
