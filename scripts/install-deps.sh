#!/usr/bin/env bash
# Installs, from Debian's packages, whatever Kestro needs to build, run and
# test and is not yet on this machine. Safe to run again: it does nothing when
# everything is there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6dbus6 libqt6printsupport6
  qt6-charts-dev libqt6opengl6-dev
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils
  libsodium-dev
  poppler-utils dbus xvfb xauth wmctrl libglib2.0-bin
  desktop-file-utils dpkg-dev
  libbenchmark-dev
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Instalando: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
