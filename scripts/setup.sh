#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: packages already present are not touched, so a second run is quick.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ lld clang-format
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libpq-dev libgl-dev
  libxlsxwriter-dev libcurl4-openssl-dev libfprint-2-dev libglib2.0-dev
  fonts-liberation poppler-utils unzip python3-aiosmtpd
  libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us hunspell-en-us
  postgresql
  libxcb1-dev
  xvfb xauth xdotool
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
