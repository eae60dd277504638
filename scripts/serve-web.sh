#!/usr/bin/env bash
# Serves the web page (build/web/site, made by `cmake --preset web && cmake --build --preset web`) on localhost
# and prints its address. Usage: scripts/serve-web.sh [PORT]   (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/web/site/index.html ] || [ ! -f build/web/site/voltarikum.wasm.gz ]; then
  echo "build/web/site is not built: cmake --preset web && cmake --build --preset web" >&2
  exit 1
fi
exec node tests/web/server.mjs build/web/site "${1:-8080}"
