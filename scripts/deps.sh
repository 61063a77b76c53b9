#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, if missing.
# Sourced by scripts/run and scripts/test.
vomel_packages=(
  build-essential cmake pkg-config
  libfox-1.6-dev libx11-dev gettext
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-dev
  ngircd xvfb xdotool xclip xauth x11-utils imagemagick fonts-dejavu-core
)

# Installing ngircd also starts its system service, listening on port 6667 on
# every address. The scripts and tests start ngircd themselves on 127.0.0.1
# only, so that service is stopped and disabled; where no service manager
# runs there is nothing to do.
vomel_disable_ngircd_service() {
  local sudo=$1
  if [ -d /run/systemd/system ] && command -v systemctl >/dev/null 2>&1; then
    $sudo systemctl disable --now ngircd.service >/dev/null 2>&1 || true
  elif [ -x /etc/init.d/ngircd ] && command -v service >/dev/null 2>&1; then
    $sudo service ngircd stop >/dev/null 2>&1 || true
    if command -v update-rc.d >/dev/null 2>&1; then
      $sudo update-rc.d ngircd disable >/dev/null 2>&1 || true
    fi
  fi
}

vomel_install_deps() {
  local missing=()
  local p
  for p in "${vomel_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Missing packages: ${missing[*]}" >&2
      echo "Installing them needs root: run this as root, or install them with apt-get as root first." >&2
      return 1
    fi
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
  for p in "${missing[@]}"; do
    if [ "$p" = ngircd ]; then vomel_disable_ngircd_service "$sudo"; fi
  done
}
