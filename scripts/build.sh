#!/usr/bin/env bash
# Configures (once) and builds into ./build with Ninja: a unity build without
# debug information (asserts stay on), linked with lld when installed, and
# without a compiler cache (a clean checkout would not hit it). BUILD_TYPE,
# BUILD_DIR and JOBS override the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" \
        -DCMAKE_CXX_FLAGS_DEBUG=-g0 -DVIZIVEDUR_CCACHE=OFF >/dev/null
fi
cmake --build "$BUILD_DIR" -- -j"${JOBS:-$(nproc)}" "$@"
