#!/usr/bin/env bash
# Installs what is missing, runs every fuzz target for 30 seconds (clang's libFuzzer, in build-fuzz/), builds with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test (CTest's summary is the last line).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/fuzz.sh 30
bash scripts/build.sh test
export QT_QPA_PLATFORM=offscreen
# intercept_tls_get_addr=0: the leak checker of g++ 12 can crash scanning dynamic TLS under glibc 2.36.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
cd build-test
ctest --output-on-failure -j "$(nproc)" --timeout 600
