#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs them side by side, each for as long as asked:
#   scripts/fuzz.sh [-t SECONDS | -r RUNS] [-s RANDOM_SEED] [-j JOBS] [TARGET...]
# TARGET is binary_form, text_form, project_file, unit_generation or generate_path (all when
# none is named); the default is 60 seconds each, from a random seed (0), in one job per target
# (RUNS are shared out among the jobs, each runs SECONDS). The first inputs come
# from the shipped example, the tests' data and ../shared/forms when present. What a run learns
# stays in build-fuzz/corpus/TARGET; an input that breaks a target is kept in
# build-fuzz/artifacts/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
runs=""
seed=0
jobs=1
while getopts "t:r:s:j:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    r) runs=$OPTARG ;;
    s) seed=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,11p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(binary_form text_form project_file unit_generation generate_path)

out=build-fuzz
cxx=$(command -v clang++-14 || command -v clang++)
CXX=$cxx cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPANELWRIGHT_WERROR=ON -DPANELWRIGHT_FUZZ=ON -DPANELWRIGHT_GUI=OFF -DPANELWRIGHT_BENCH=OFF >/dev/null
cmake --build "$out" --target fuzz_targets --parallel "$(nproc)" >/dev/null

shared=../shared/forms
forms() {
  ls data/examples/*.dfm tests/*/data/*.dfm 2>/dev/null
  [ -d "$shared" ] && ls "$shared"/*.dfm "$shared"/*/*.dfm 2>/dev/null
  true
}
text_forms() {
  ls data/examples/*.txt 2>/dev/null
  [ -d "$shared" ] && ls "$shared"/*.fpc.txt "$shared"/*/*.txt 2>/dev/null | grep -v README
  true
}
units() {
  ls data/examples/*.pas tests/*/data/*.pas 2>/dev/null
  [ -d "$shared" ] && ls "$shared"/*.pas "$shared"/*/*.pas 2>/dev/null
  true
}
seeds() {
  case $1 in
    binary_form) forms ;;
    text_form) text_forms ;;
    project_file) ls fuzz/seeds/project_file/* data/*.ini ;;
    unit_generation) units ;;
    generate_path) forms; text_forms ;;
  esac
}
dictionaries() {
  case $1 in
    binary_form) echo fuzz/dictionaries/binary_form.dict ;;
    text_form) echo fuzz/dictionaries/text_form.dict ;;
    project_file) echo fuzz/dictionaries/project_file.dict ;;
    unit_generation) echo fuzz/dictionaries/pascal_unit.dict ;;
    generate_path) echo fuzz/dictionaries/binary_form.dict fuzz/dictionaries/text_form.dict ;;
  esac
}

limit=(-max_total_time="$seconds")
[ -z "$runs" ] || limit=(-runs=$(((runs + jobs - 1) / jobs)))
pids=()
logs=()
names=()
for target in "${targets[@]}"; do
  binary="$out/${target}_fuzz"
  [ -x "$binary" ] || { echo "No fuzz target $target" >&2; exit 2; }
  mkdir -p "$out/corpus/$target" "$out/artifacts/$target"
  rm -rf "$out/seeds/$target"
  mkdir -p "$out/seeds/$target"
  seeds "$target" | while read -r file; do cp "$file" "$out/seeds/$target/"; done
  # shellcheck disable=SC2046
  cat $(dictionaries "$target") > "$out/$target.dict"
  # Inputs of the sizes that matter for each; larger ones only slow the search down.
  case $target in
    project_file) maxlen=4096 ;;
    generate_path) maxlen=16384 ;;
    *) maxlen=65536 ;;
  esac
  for job in $(seq 1 "$jobs"); do
    # The jobs of a target share its corpus; each takes its own path from its own seed.
    job_seed=$seed
    [ "$seed" = 0 ] || job_seed=$((seed + job - 1))
    # A second per megabyte is the bound for every input; ten seconds for one of 64 KB means a
    # fault.
    "$binary" "${limit[@]}" -seed="$job_seed" -timeout=10 -rss_limit_mb=2048 -max_len="$maxlen" \
      -dict="$out/$target.dict" -artifact_prefix="$out/artifacts/$target/" -print_final_stats=1 \
      "$out/corpus/$target" "$out/seeds/$target" >"$out/$target.$job.log" 2>&1 &
    pids+=($!)
    logs+=("$out/$target.$job.log")
    names+=("$target")
  done
done

failed=0
declare -A executed rate
for i in "${!pids[@]}"; do
  target=${names[$i]}
  log=${logs[$i]}
  if wait "${pids[$i]}"; then
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    r=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    executed[$target]=$((${executed[$target]:-0} + n))
    rate[$target]=$((${rate[$target]:-0} + r))
  else
    failed=1
    echo "$target: FAILED (log: $log)" >&2
    tail -n 60 "$log" >&2
  fi
done
for target in "${targets[@]}"; do
  [ -n "${executed[$target]:-}" ] &&
    echo "$target: ${executed[$target]} runs, ${rate[$target]} per second in $jobs job(s), clean"
done
exit $failed
