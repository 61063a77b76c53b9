#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, if missing.
# Sourced by scripts/run and scripts/test.
vomel_packages=(
  build-essential cmake pkg-config
  libfox-1.6-dev gettext
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-dev
  ngircd xvfb xdotool xauth x11-utils imagemagick fonts-dejavu-core
)

vomel_install_deps() {
  local missing=()
  local p
  for p in "${vomel_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}
