#!/usr/bin/env bash
# Runs one test program with LC_ALL=C, TZ=UTC and a fresh temporary HOME.
# With --xvfb first, it also starts a private Xvfb display for the program.
set -u
use_xvfb=0
if [ "${1:-}" = "--xvfb" ]; then use_xvfb=1; shift; fi

export LC_ALL=C TZ=UTC
tmp_home=$(mktemp -d "${TMPDIR:-/tmp}/vomel-home.XXXXXX")
export HOME="$tmp_home"
xvfb_pid=""

cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$tmp_home"
}
trap cleanup EXIT

if [ "$use_xvfb" = 1 ]; then
  fifo="$tmp_home/.displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >"$tmp_home/.xvfb.log" 2>&1 &
  xvfb_pid=$!
  display=""
  read -r -t 20 display <"$fifo" || true
  if [ -z "$display" ]; then
    echo "run-test: Xvfb did not start" >&2
    cat "$tmp_home/.xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$display"
fi

"$@"
rc=$?
exit $rc
