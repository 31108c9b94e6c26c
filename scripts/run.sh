#!/usr/bin/env bash
# Installs what is missing, builds, and starts Panelwright on its shipped defaults in the folder
# that holds readme.txt, so that "View Readme" finds it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -DPANELWRIGHT_BENCH=OFF
cd build/data
exec ../panelwright "$@"
