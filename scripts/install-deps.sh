#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with.
# Idempotent and non-interactive; the only place in the project that names packages.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcpp-httplib-dev libssl-dev openssl zlib1g-dev libbrotli-dev
  libsimdjson-dev
  clang libclang-rt-dev
  libsoci-dev libboost-dev libsqlite3-dev sqlite3 libpq-dev
  postgresql firebird3.0-server firebird3.0-utils firebird-dev
  libcurl4-openssl-dev libtomlplusplus-dev python3-prometheus-client
  file lintian help2man
  clang-tidy clang-format
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev qt6-translations-l10n
  breeze-icon-theme libqt6svg6
  xvfb xauth x11-apps x11vnc imagemagick
  fonts-liberation2
  chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { echo "install-deps: all packages present"; exit 0; }

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
# The Firebird package asks for a password on install; the project sets its own at start.
echo "firebird3.0-server shared/firebird/enabled boolean false" | "${sudo_cmd[@]}" debconf-set-selections 2>/dev/null || true
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
# Services are started by the project's own scripts on loopback ports, not by the system.
for svc in postgresql firebird3.0; do
  "${sudo_cmd[@]}" service "$svc" stop >/dev/null 2>&1 || true
done
echo "install-deps: installed ${missing[*]}"
