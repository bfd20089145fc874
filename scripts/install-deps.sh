#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Quvena need.
# Runs apt-get only when something is missing; needs root (or sudo) then.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libgl-dev libxcb1-dev
    libreoffice-calc libreoffice-writer libreoffice-dev python3-uno
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-cjk xdg-utils xvfb xauth openbox xdotool poppler-utils
    python3-xlrd python3-msoffcrypto-tool
    libreoffice-l10n-zh-cn
    dpkg-dev debhelper lintian file librsvg2-bin desktop-file-utils appstream poppler-utils
    clang-format git
    libqt6sql6-sqlite libqt6sql6-psql postgresql
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
