#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it; the arguments
# go to the editor (a project file opens).
set -euo pipefail
cd "$(dirname "$0")"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the editor needs a graphical session." >&2
  echo "run.sh: start it from a desktop session, or under a virtual X server: xvfb-run -a ./run.sh" >&2
  exit 1
fi

bash scripts/install-deps.sh

BUILD_DIR=build
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target reelmont

exec "$BUILD_DIR/reelmont" "$@"
