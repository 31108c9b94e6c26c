#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR as a packager would, then runs the installed
# programs on the installed example with an empty configuration folder, and checks what a
# desktop reads with the desktop's own validators.
# Usage: install_test.sh CMAKE BUILD-DIR VERSION APP-ID
set -euo pipefail
cmake=$1 build=$2 version=$3 id=$4

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
for tool in desktop-file-validate appstreamcli update-mime-database xmllint groff file; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/install-deps.sh --test)"
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" "$cmake" --install "$build" --prefix /usr >/dev/null
usr="$stage/usr"
share="$usr/share"

# What the installation holds.
expected=(
  bin/panelwright bin/panelwright-cli
  share/panelwright/panelwrt.ini share/panelwright/classes.ini share/panelwright/readme.txt
  share/panelwright/examples/NoteDlg.dfm share/panelwright/examples/NoteDlg.pas
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
  "share/mime/packages/$id.xml" "share/icons/hicolor/scalable/apps/$id.svg"
  share/man/man1/panelwright.1.gz share/man/man1/panelwright-cli.1.gz
  share/doc/panelwright/copyright
)
icon_sizes=(16 22 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
  [ -f "$usr/$f" ] || fail "not installed: $f"
done
xmllint --noout "$share/icons/hicolor/scalable/apps/$id.svg" "$share/mime/packages/$id.xml" ||
  fail "the icon or the MIME types are not well-formed XML"
for size in "${icon_sizes[@]}"; do
  file "$share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size}x${size} icon is not a PNG of that size"
done

# The installed programs, without a display and with a configuration folder of their own.
home="$stage/home"
mkdir -p "$home/config" "$home/work"
run() { (cd "$home/work" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" \
  XDG_CONFIG_HOME="$home/config" "$@"); }
[ "$(run "$usr/bin/panelwright-cli" --version)" = "panelwright-cli $version" ] ||
  fail "panelwright-cli --version: $(run "$usr/bin/panelwright-cli" --version)"
[ "$(run "$usr/bin/panelwright" --version)" = "panelwright $version" ] ||
  fail "panelwright --version: $(run "$usr/bin/panelwright" --version 2>&1)"
run "$usr/bin/panelwright" --help | grep -q "^Usage: panelwright" || fail "panelwright --help"
out=$(run "$usr/bin/panelwright-cli" generate "$share/panelwright/examples/NoteDlg.dfm" \
  --component TNotePanel --publish NoteMemo.Lines -o NotePanel.pas 2>"$stage/generate.err") ||
  fail "generate on the installed example: $out $(cat "$stage/generate.err")"
unit="$home/work/NotePanel.pas"
[ "$out" = "$unit" ] || fail "generate printed: $out"
grep -aq "^TNotePanel = class( TPanel )" "$unit" || fail "no component class in the generated unit"
grep -aq "property NoteMemo_Lines" "$unit" || fail "the published property is missing"
# Only the catalogue tells that a memo has scroll bars.
grep -aq "NoteMemo.ScrollBars := ssVertical;" "$unit" || fail "the installed catalogue was not used"
[ -z "$(ls -A "$home/config")" ] || fail "the run wrote into the configuration folder"

# What a desktop reads.
desktop="$share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "$(appstreamcli validate --no-net --explain "$share/metainfo/$id.metainfo.xml")"
grep -qx "Exec=panelwright %F" "$desktop" || fail "the desktop entry does not pass files"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
mime_log=$(update-mime-database "$share/mime" 2>&1) || fail "update-mime-database: $mime_log"
mimetypes=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' ')
[ -n "$mimetypes" ] || fail "the desktop entry opens no MIME types"
for type in $mimetypes; do
  [ -f "$share/mime/$type.xml" ] || fail "$type is opened but not declared"
done
grep -q '<glob pattern="\*.pwp"/>' "$share/mime/application/x-panelwright-project.xml" ||
  fail "projects are not *.pwp"

# The manual pages render without a warning, and panelwright-cli's names every subcommand and
# option its own help lists.
for page in panelwright panelwright-cli; do
  warnings=$(zcat "$share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 2>&1)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
manual=$(zcat "$share/man/man1/panelwright-cli.1.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou)
cli() { run "$usr/bin/panelwright-cli" "$@"; }
subcommands=$(cli --help | sed -n '/^Subcommands:/,$s/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$subcommands" ] || fail "no subcommands in panelwright-cli --help"
options=$(cli --help | grep -o -- '--[a-z][a-z-]*')
for sub in $subcommands; do
  grep -q "panelwright-cli $sub" <<<"$manual" || fail "panelwright-cli.1 lacks $sub"
  sed -n '/^EXAMPLES/,/^SEE ALSO/p' <<<"$manual" | grep -q "panelwright-cli $sub" ||
    fail "panelwright-cli.1 has no example of $sub"
  options+=" $(cli "$sub" --help | grep -o -- '-[a-z-]*[a-z]' | grep -v '^-[^-]..')"
done
for option in $options; do
  grep -q -- "$option" <<<"$manual" || fail "panelwright-cli.1 lacks $option"
done
gui_manual=$(zcat "$share/man/man1/panelwright.1.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou)
for option in $(run "$usr/bin/panelwright" --help | grep -o -- '--[a-z][a-z-]*'); do
  grep -q -- "$option" <<<"$gui_manual" || fail "panelwright.1 lacks $option"
done
echo "installed and checked: ${#expected[@]} files"
