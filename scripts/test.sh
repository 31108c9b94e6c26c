#!/usr/bin/env bash
# Installs what is missing, builds (Release) and runs every test and builds the Debian package;
# then builds and runs the suite again with AddressSanitizer and UndefinedBehaviorSanitizer
# (Debug, without the GUI), and runs each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
jobs=$(nproc)

bash scripts/build.sh build -DPANELWRIGHT_BENCH=ON
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 600

for b in build/*_bench; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.01 >/dev/null
done
bash scripts/package.sh build >/dev/null

bash scripts/build.sh build-sanitize -DPANELWRIGHT_SANITIZE=ON -DPANELWRIGHT_GUI=OFF \
  -DPANELWRIGHT_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" --timeout 900

# The same inputs on every run, so that a failure here is one to reproduce.
bash scripts/fuzz.sh -t 20 -s 1
