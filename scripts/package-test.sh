#!/usr/bin/env bash
# The Debian package as a school's computer gets it: builds it from the release build, lets lintian judge it,
# validates its desktop entry, AppStream metadata and manual pages, and runs the program from the unpacked
# package, headless, against the build tree's program. Needs lintian, desktop-file-utils, appstream and man-db
# (scripts/install-deps.sh); run after `cmake --preset release && cmake --build --preset release`.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
# Built under a strict umask: the package's permissions must not depend on the builder's (lintian checks them).
(umask 077 && cmake --build --preset release --target package)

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
entry=("$share"/applications/*.desktop)
desktop-file-validate "${entry[@]}"
# The menu entry starts a program and shows an icon that the package brings.
exec_program=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=\([^ ]*\).*/\1/p' "${entry[@]}")
icon=$(sed -n 's/^Icon=//p' "${entry[@]}")
[ -x "$root/unpacked/usr/bin/$exec_program" ] || fail "the desktop entry starts '$exec_program', not in the package"
for size in 16 32 48 64 128 256; do
  [ -f "$share/icons/hicolor/${size}x${size}/apps/$icon.png" ] || fail "no ${size}x${size} icon '$icon'"
done
# The guide is in the package with every picture it shows, the gallery's own; the desktop entry's action
# "Anleitung" opens it, and both manual pages name it.
guide_path=/usr/share/doc/voltarikum/Bedienung.html
guide="$root/unpacked$guide_path"
[ -f "$guide" ] || fail "no guide $guide_path in the package"
pictures=$(grep -o '<img src="[^"]*"' "$guide" | sed 's/^<img src="//; s/"$//')
[ -n "$pictures" ] || fail "the guide shows no picture"
for picture in $pictures; do
  cmp -s "$(dirname "$guide")/$picture" "docs/$picture" || fail "the guide's picture $picture is not docs/$picture"
done
[ "$(grep -o '<img ' "$guide" | wc -l)" -eq "$(grep -o '!\[' docs/Bedienung.md | wc -l)" ] ||
  fail "the guide does not show every picture of docs/Bedienung.md"
action=$(sed -n '/^\[Desktop Action Anleitung\]/,/^\[/s/^Exec=//p' "${entry[@]}")
[ "$action" = "xdg-open $guide_path" ] || fail "the desktop action \"Anleitung\" runs '$action'"
for page in "$share"/man/man1/voltarikum.1.gz "$share"/man/de/man1/voltarikum.1.gz; do
  zcat "$page" | grep -qF "$guide_path" || fail "$page does not name the guide $guide_path"
done
# --no-net: the screenshots' addresses are where the program is published; the check must not depend on them.
appstreamcli validate-tree --no-net "$root/unpacked"
for page in "$share"/man/man1/voltarikum.1.gz "$share"/man/de/man1/voltarikum.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
done

# The unpacked program, started outside the source and build trees with an empty environment, draws exactly
# what the build tree's program draws.
installed="$root/unpacked/usr/bin/voltarikum"
! grep -qaF "$PWD" "$installed" || fail "the packaged program names a path of the source or build tree"
[ "$(cd "$root" && env -i "$installed" --version)" = "voltarikum $version" ] || fail "--version of the package"
script="8 Right*3 Up*2"
(cd "$root" && env -i "$installed" --headless --keys "$script" --screenshot installed.png --trace installed.jsonl)
"$build/voltarikum" --headless --keys "$script" --screenshot "$root/built.png" --trace "$root/built.jsonl"
cmp "$root/installed.png" "$root/built.png" || fail "the package's screenshot differs from the build tree's"
cmp "$root/installed.jsonl" "$root/built.jsonl" || fail "the package's trace differs from the build tree's"
echo "package-test: $deb passes"
