#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those not yet installed.
# scripts/install-deps.sh PACKAGE... installs just the packages named (when missing).
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-private-dev libgl-dev qt6-translations-l10n
  libmodbus-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb
  locales
)
if (($#)); then packages=("$@"); fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
