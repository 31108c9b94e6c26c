#!/usr/bin/env bash
# Draws the main window with the shipped example scanned and generated into docs/screenshot.png,
# on Qt's offscreen platform. Builds into the folder given (default build/) first.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
bash scripts/install-deps.sh --test
bash scripts/build.sh "$dir" -DPANELWRIGHT_BENCH=OFF
mkdir -p docs
out="$PWD/docs/screenshot.png"
form="$PWD/data/examples/NoteDlg.dfm"
# The shipped catalogue only, whatever the user's configuration folder holds.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
cd "$dir"
XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen ./gui_screenshot "$form" "$out"
echo "Wrote $out"
