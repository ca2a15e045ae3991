#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest (not the
# pictures of the windows, labelled screenshots: `ctest --test-dir build -L screenshots`).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
tarv_setup
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600 -LE screenshots
