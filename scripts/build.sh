#!/usr/bin/env bash
# scripts/build.sh release|test [extra cmake options]: configures and builds into build/ or build-test/.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
shift || true
case "$kind" in
  release) dir=build; opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVR_TESTS=OFF) ;;
  test) dir=build-test; opts=(-DCMAKE_BUILD_TYPE=Debug -DOVR_SANITIZE=ON -DOVR_TESTS=ON) ;;
  bench) dir=build-bench; opts=(-DCMAKE_BUILD_TYPE=Release -DOVR_TESTS=OFF -DOVR_BENCH=ON) ;;
  *) echo "usage: $0 release|test|bench" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -G Ninja "${opts[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
