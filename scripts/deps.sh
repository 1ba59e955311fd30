#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need.
# Only what is missing is installed; nothing happens on a ready machine.
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-svg-dev libqt6sql6-sqlite libsqlite3-dev
    libzip-dev libpugixml-dev zlib1g-dev
    # tests and benchmarks
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    # documents are checked with readers we did not write
    python3 python3-openpyxl python3-uno
    libreoffice-calc-nogui libreoffice-writer-nogui poppler-utils
    # the program on a desktop, or under a virtual display
    xvfb xauth xdg-utils fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y "${missing[@]}"
