#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and window tests
# and the end-to-end scenarios in Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"
