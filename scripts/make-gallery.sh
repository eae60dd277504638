#!/usr/bin/env bash
# Makes the pictures of the gallery anew: every key script docs/gallery/<name>.keys is played by the headless
# program, and the last screen becomes docs/images/<name>.png. Builds the release program first if it is missing
# or out of date. Usage: scripts/make-gallery.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/release/CMakeCache.txt ]; then
  cmake --preset release >/dev/null
fi
cmake --build --preset release -j2 --target voltarikum >/dev/null

mkdir -p docs/images
for script in docs/gallery/*.keys; do
  name=$(basename "$script" .keys)
  build/release/voltarikum --headless --keys-file "$script" --screenshot "docs/images/$name.png"
  echo "docs/images/$name.png"
done
