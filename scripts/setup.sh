#!/usr/bin/env bash
# Installs the build and test dependencies from Debian's archive (idempotent).
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang clang-format libclang-rt-14-dev
  libzip-dev zlib1g-dev libdeflate-dev libpugixml-dev libexpat1-dev libsqlite3-dev libpq-dev postgresql
  libcli11-dev nlohmann-json3-dev libgtest-dev libgmock-dev
  python3-openpyxl libxlsxwriter-dev libreoffice-calc-nogui
  qt6-base-dev fonts-noto-cjk xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
