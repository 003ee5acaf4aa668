#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the programs and the tests need (only the missing ones).
# Arguments name further packages to install with them (scripts/fuzz-ci.sh adds clang's).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-multimedia-dev qt6-translations-l10n
    libgtest-dev libgmock-dev
    libfltk1.3-dev libxcursor-dev libxinerama-dev libxft-dev libxrender-dev libfontconfig-dev
    xvfb xdotool x11-utils imagemagick openbox fonts-noto-cjk adwaita-icon-theme
    # the programs open folders, documents and the help page through xdg-open
    xdg-utils
    # installing and packaging checks
    desktop-file-utils dpkg-dev
    # static archives MENDO.OBJ links in (most come with libfltk1.3-dev and libxft-dev already)
    libx11-dev libxext-dev libxfixes-dev libxcb1-dev libxau-dev libxdmcp-dev libfreetype-dev libpng-dev
    libbrotli-dev libexpat1-dev zlib1g-dev
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
