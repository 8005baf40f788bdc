#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Idempotent: packages
# already present are skipped, so a second run does no network work at all.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libgl-dev fonts-dejavu-core
    libcurl4-openssl-dev ca-certificates nlohmann-json3-dev libcereal-dev libfmt-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev zlib1g-dev
    xvfb xauth xdotool x11-apps imagemagick libgl1-mesa-dri
    clang libclang-rt-14-dev
    libpng-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
