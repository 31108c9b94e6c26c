#!/usr/bin/env bash
# Installs what is missing, builds, and starts Panelwright on its shipped defaults, in the
# folder it was called from, so that a form or project given (relative or not) is opened.
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -DPANELWRIGHT_BENCH=OFF
program="$PWD/build/panelwright"
cd "$here"
exec "$program" "$@"
