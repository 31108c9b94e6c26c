#!/usr/bin/env bash
# Builds the Debian package: installs what is missing, builds into the folder given (default
# build/) for /usr, and packs it with CPack, dependencies found by dpkg-shlibdeps. Leaves
# panelwright_VERSION_ARCH.deb in the repository's folder and prints its name.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
bash scripts/install-deps.sh --package
bash scripts/build.sh "$dir" -DCMAKE_INSTALL_PREFIX=/usr
rm -f "$dir"/panelwright_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
for deb in "$dir"/panelwright_*.deb; do
  mv -f "$deb" .
  echo "$PWD/$(basename "$deb")"
done
