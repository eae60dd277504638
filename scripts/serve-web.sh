#!/usr/bin/env bash
# Serves the web page (build/web, made by `cmake --preset web && cmake --build --preset web`) on localhost and
# prints its address. Usage: scripts/serve-web.sh [PORT]   (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/web/index.html ] || [ ! -f build/web/voltarikum.wasm ]; then
  echo "build/web is not built: cmake --preset web && cmake --build --preset web" >&2
  exit 1
fi
exec node tests/web/server.mjs build/web "${1:-8080}"
