#!/usr/bin/env bash
# Builds the binary form file (.dfm) for each text form given, beside it: NAME.txt -> NAME.dfm.
# Needs Free Pascal (fpc); the converter is compiled into a temporary folder each run.
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 TEXT-FORM..." >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fpc -v0 -FU"$work" -o"$work/text-to-dfm" "$here/text-to-dfm.pas" >"$work/fpc.log" 2>&1 || {
  cat "$work/fpc.log" >&2
  exit 1
}
for text in "$@"; do
  "$work/text-to-dfm" "$text" "${text%.*}.dfm"
  echo "${text%.*}.dfm"
done
