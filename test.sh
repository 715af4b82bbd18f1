#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build}
JOBS=$(nproc)
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --parallel "$JOBS"

export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
# A test that runs past the limit fails as hung instead of holding up the run.
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$JOBS" --no-tests=error --timeout 300
