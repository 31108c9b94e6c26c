#!/usr/bin/env bash
# Runs the whole-process benchmarks at every size (to 500,000 objects, generate to 1,000,000)
# and puts their table into the README's performance section, between its two table marks.
# Extra arguments go to the benchmark (--benchmark_filter=..., --benchmark_min_time=...).
#
#   bash scripts/bench-table.sh [BUILD-FOLDER] [BENCHMARK-ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
[ -f "$dir/build.ninja" ] || bash scripts/build.sh "$dir" -DPANELWRIGHT_BENCH=ON
cmake --build "$dir" --target cli_bench --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

table=$(mktemp)
trap 'rm -f "$table" "$table.readme" "$table.readme.part"' EXIT
load=$(cut -d' ' -f1 /proc/loadavg)
PANELWRIGHT_BENCH_LARGE=1 "$dir/cli_bench" --table="$table" --benchmark_min_time=1 "$@" >&2
{
  echo "Measured $(date -u +%Y-%m-%d) with \`bash scripts/bench-table.sh\` on $(nproc) cores" \
    "(load average $load at the start), Release build:"
  echo
  cat "$table"
} >"$table.readme.part"
awk -v part="$table.readme.part" '
  /<!-- benchmark table -->/ { print; while ((getline line < part) > 0) print line; skip = 1; next }
  /<!-- end of benchmark table -->/ { skip = 0 }
  !skip { print }
' README.md >"$table.readme"
rm -f "$table.readme.part"
grep -q "<!-- end of benchmark table -->" "$table.readme" || { echo "README has no table marks" >&2; exit 1; }
cp "$table.readme" README.md
echo "README.md: performance table updated" >&2
