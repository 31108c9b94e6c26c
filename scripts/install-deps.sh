#!/usr/bin/env bash
# Installs the Debian packages Panelwright needs to build, run and test, when they are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev libdtl-dev
)
if [ "${1:-}" = "--test" ]; then
  # Compiling generated units against the LCL and running them (gtk2 on a virtual X server),
  # applying generate --diff, and the README's screenshot.
  packages+=(fp-compiler fp-units-rtl fp-units-fcl lcl-units-2.2 lcl-nogui-2.2 lcl-gtk2-2.2 patch
             xvfb xauth)
  # Fuzzing: clang with libFuzzer and the sanitizers' runtimes.
  packages+=(clang-14 libclang-rt-14-dev)
fi
if [ "${1:-}" = "--test" ] || [ "${1:-}" = "--package" ]; then
  # Checking an installation as a desktop reads it, and building the Debian package.
  packages+=(desktop-file-utils appstream shared-mime-info libxml2-utils groff-base file dpkg-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
