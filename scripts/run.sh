#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it (arguments go to the program).
set -euo pipefail
cd "$(dirname "$0")/.."
# A graphical program: say so plainly instead of letting the toolkit abort without a display.
no_display() {
  echo "Ovrelset 2 is a graphical program and needs a desktop session: $1." >&2
  echo "Start it from a terminal of the desktop, or over ssh -X. To build it only: bash scripts/build.sh release" >&2
  exit 1
}
if [[ -z "${QT_QPA_PLATFORM:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  [[ -n "${DISPLAY:-}" ]] || no_display "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)"
  if [[ "$DISPLAY" =~ ^:([0-9]+) && ! -S "/tmp/.X11-unix/X${BASH_REMATCH[1]}" ]]; then
    no_display "no X server answers on display $DISPLAY"
  fi
fi
bash scripts/install-deps.sh
bash scripts/build.sh release
exec ./build/app/ovrelset2 "$@"
