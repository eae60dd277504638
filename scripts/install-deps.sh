#!/usr/bin/env bash
# Installs what building and testing Voltarikum needs on Debian 12 (run as root, or with sudo available).
set -euo pipefail
# The desktop window needs SDL2; its end-to-end test a virtual X server, xdotool, xdpyinfo and python3, and the
# save keys' test a desktop's window manager that binds the Print key for itself (openbox, as Debian configures it).
packages=(build-essential cmake pkg-config libpng-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev xvfb xdotool x11-utils python3 openbox)
# The web page: Debian's emscripten, esbuild and zopfli (its scripts are shipped minified, its wasm compressed), and
# Chromium for its browser test (npm installs playwright-core).
packages+=(emscripten esbuild zopfli chromium chromium-driver)
# The guide rendered to HTML for the package and the web page (cmark-gfm), and the printed sheet's test, which reads
# Chromium's PDF with poppler (pdftoppm, pdftotext, pdfimages).
packages+=(cmark-gfm poppler-utils)
# The SVG pictures' test renders them with librsvg (rsvg-convert) and compares them with the PNG ones.
packages+=(librsvg2-bin)
# The Debian package and its test: CPack's dependency list (dpkg-shlibdeps, file), lintian, the desktop entry's
# and the AppStream metadata's validators, and man to render the manual pages.
packages+=(dpkg-dev file lintian desktop-file-utils appstream man-db groff-base)
# The fuzz targets: clang with its libFuzzer and sanitizer runtimes.
packages+=(clang-14 libclang-rt-14-dev)
# A machine with its own node (not Debian's) brings its npm along; otherwise Debian's npm goes with Debian's node.
if ! command -v npm >/dev/null; then packages+=(npm); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
