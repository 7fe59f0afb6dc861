#!/usr/bin/env bash
# Installs what building, running and testing Talvenor need on Debian 12.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libbenchmark-dev
    locales fonts-dejavu-core
    # Fixed-pitch Japanese glyphs for the default look (about 1 MB to fetch).
    fonts-motoya-l-cedar
    xvfb openbox xdotool xclip wmctrl x11-utils imagemagick
    clang libclang-rt-14-dev
    python3
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run in UTF-8, EUC-JP, Turkish and POSIX locales.
have_locale() { locale -a 2>/dev/null | grep -qix "$1"; }
have_locale ja_JP.utf8 || as_root localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
have_locale ja_JP.eucjp || as_root localedef -i ja_JP -f EUC-JP ja_JP.EUC-JP
have_locale en_US.utf8 || as_root localedef -i en_US -f UTF-8 en_US.UTF-8
have_locale tr_TR.utf8 || as_root localedef -i tr_TR -f UTF-8 tr_TR.UTF-8
have_locale tr_TR.utf8 || as_root localedef -i tr_TR -f UTF-8 tr_TR.UTF-8
