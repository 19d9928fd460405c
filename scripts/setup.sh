#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the game needs.
# Idempotent and non-interactive: it asks apt only for what is missing.
set -euo pipefail

packages=(
    # build
    cmake g++ make pkg-config
    libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev
    libx11-dev
    libcairo2-dev libvorbis-dev libstb-dev
    fonts-roboto-unhinted
    # tests and benchmarks
    libgtest-dev libbenchmark-dev libebur128-dev libfftw3-dev
    clang-format xvfb xauth xfonts-base xdotool x11-utils imagemagick valgrind
    strace pulseaudio python3
    # the Debian package and its checks; SDL 2 for the runs on sdl12-compat
    debhelper dpkg-dev lintian desktop-file-utils appstream man-db librsvg2-bin
    # the package checked in a Debian 13 root (CI)
    debootstrap
    libsdl2-2.0-0
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
