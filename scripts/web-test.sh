#!/usr/bin/env bash
# The web page in the machine's Chromium (Playwright), against the headless pictures of the native program: what it
# shows and does (page.test.mjs), how it fills screens of every shape (screen-fill.test.mjs), what it offers a
# class (classroom.test.mjs), its printed sheet (print.test.mjs), and its guide and its place inside a school's
# platform (platform.test.mjs), the pictures it saves and copies (pictures.test.mjs); and a lesson's worksheet as
# Chromium prints it (worksheet.test.mjs).
# Usage: scripts/web-test.sh [TEST_FILE ...]   (default: every *.test.mjs of tests/web; needs build/web/site and build/release/voltarikum; VOLTARIKUM_WEB_DIR and
# VOLTARIKUM_BINARY choose others). Installs playwright-core into tests/web/node_modules on first use.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${VOLTARIKUM_BINARY:-$PWD/build/release/voltarikum}
if [ ! -x "$program" ]; then
  echo "the native program $program is missing: cmake --preset release && cmake --build --preset release" >&2
  exit 1
fi
export VOLTARIKUM_BINARY=$program
cd tests/web
if [ ! -f node_modules/playwright-core/package.json ]; then npm ci --no-audit --no-fund --loglevel=error; fi
if [ $# -eq 0 ]; then set -- *.test.mjs; fi
exec node --test "$@"
