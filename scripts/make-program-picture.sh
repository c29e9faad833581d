#!/usr/bin/env bash
# Builds the program-picture generator and writes resources/pictures/program.jpg (528 x 264 JPEG).
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O1 -fPIC -Wall -Wextra -Werror scripts/pictures/ProgramPicture.cpp -o "$tmp/program-picture" \
  $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tmp/program-picture" resources/pictures/program.jpg
echo "wrote resources/pictures/program.jpg ($(stat -c %s resources/pictures/program.jpg) bytes)"
