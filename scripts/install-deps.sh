#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, test and run.
# Packages already present are skipped; nothing is fetched when all are there.
# With --fuzz it also installs what the fuzz targets and sanitizers need.
set -euo pipefail

PACKAGES=(
  # toolchain
  cmake g++ ninja-build ccache pkg-config lld
  # Qt 5
  qtbase5-dev libqt5xmlpatterns5-dev qtmultimedia5-dev libqt5opengl5-dev
  libqt5svg5-dev libqt5networkauth5-dev qtkeychain-qt5-dev
  # the text catalogue compiler
  qttools5-dev qttools5-dev-tools
  # Boost, logging, audio, zip, json
  libboost-dev libboost-thread-dev libboost-filesystem-dev
  libgoogle-glog-dev libsdl2-dev libquazip5-dev nlohmann-json3-dev
  # inflating and checking zip entries
  zlib1g-dev libdeflate-dev
  # FFmpeg
  libavcodec-dev libavformat-dev libavfilter-dev libswscale-dev
  libswresample-dev libavutil-dev ffmpeg
  # devices
  libudev-dev
  # the program's memory allocator
  libjemalloc-dev
  # the default font of title text
  fonts-dejavu-core
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri xdotool
  # a Secret Service on a private session bus, for the token store's tests
  dbus-daemon gnome-keyring
)

# clang with its sanitizer runtimes, and llvm-symbolizer for their reports
FUZZ_PACKAGES=(clang libclang-rt-14-dev llvm)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=("${FUZZ_PACKAGES[@]}")
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
