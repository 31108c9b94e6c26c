#!/usr/bin/env bash
# Configures and builds into the folder given (default build/), with extra CMake options after.
# A Release build with warnings as errors: what users and packagers build, and what the tests run.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPANELWRIGHT_WERROR=ON "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
