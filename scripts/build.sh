#!/usr/bin/env bash
# Configures (once) and builds into ./build with Ninja: a unity build without
# debug information (asserts stay on), linked with lld when installed, and
# without a compiler cache (a clean checkout would not hit it). BUILD_TYPE,
# BUILD_DIR and JOBS override the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
# moc runs as many threads as the build has jobs (CMake's default is one a
# core, whatever -j says).
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" \
        -DCMAKE_CXX_FLAGS_DEBUG=-g0 -DVIZIVEDUR_CCACHE=OFF -DCMAKE_AUTOGEN_PARALLEL:STRING="$JOBS" >/dev/null
elif ! grep -qx "CMAKE_AUTOGEN_PARALLEL:STRING=$JOBS" "$BUILD_DIR/CMakeCache.txt"; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_AUTOGEN_PARALLEL:STRING="$JOBS" >/dev/null
fi
cmake --build "$BUILD_DIR" -- -j"$JOBS" "$@"
