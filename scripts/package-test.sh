#!/usr/bin/env bash
# The Debian package as a school's computer gets it: builds it from the release build, lets lintian judge it,
# validates its desktop entry, AppStream metadata and manual pages, and runs the program from the unpacked
# package, headless, against the build tree's program. Needs lintian, desktop-file-utils, appstream and man-db
# (scripts/install-deps.sh); run after `cmake --preset release && cmake --build --preset release`.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
# CPack takes the permissions of what it packs from the files it installs; a strict umask would narrow them.
umask 022
cmake --build --preset release --target package

version=$("$build/voltarikum" --version | sed -n 's/^voltarikum //p')
deb="$build/voltarikum_${version}_amd64.deb"
fail() { echo "package-test: $*" >&2; exit 1; }
[ -f "$deb" ] || fail "no $deb for version '$version'"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not the program's $version"

# No error and no warning; the informational tags are shown for the log (the accepted ones are overridden,
# with their reasons, in packaging/lintian-overrides).
lintian --fail-on error,warning --display-info --show-overrides "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/unpacked"
share="$root/unpacked/usr/share"
desktop-file-validate "$share"/applications/*.desktop
# --no-net: the screenshots' addresses are where the program is published; the check must not depend on them.
appstreamcli validate-tree --no-net "$root/unpacked"
for page in "$share"/man/man1/voltarikum.1.gz "$share"/man/de/man1/voltarikum.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
done

# The unpacked program, started outside the source and build trees with an empty environment, draws exactly
# what the build tree's program draws.
installed="$root/unpacked/usr/bin/voltarikum"
[ "$(cd "$root" && env -i "$installed" --version)" = "voltarikum $version" ] || fail "--version of the package"
script="8 wait:1 Right*3 Up*2"
(cd "$root" && env -i "$installed" --headless --keys "$script" --screenshot installed.png --trace installed.jsonl)
"$build/voltarikum" --headless --keys "$script" --screenshot "$root/built.png" --trace "$root/built.jsonl"
cmp "$root/installed.png" "$root/built.png" || fail "the package's screenshot differs from the build tree's"
cmp "$root/installed.jsonl" "$root/built.jsonl" || fail "the package's trace differs from the build tree's"
echo "package-test: $deb passes"
