#!/bin/sh
# Builds the Debian package, installs it on this machine, starts Corvalt the way its desktop
# entry does for a new user on a screen of its own, checks that the user's station folder is
# made, and removes the package again. Changes the machine: runs only when asked
# (VELMORA_TEST_PACKAGE=1) and as root.
# Usage: check-package.sh BUILD_DIR
set -u
skip=77
[ "${VELMORA_TEST_PACKAGE:-}" = 1 ] || { echo "set VELMORA_TEST_PACKAGE=1 to install the package"; exit $skip; }
[ "$(id -u)" -eq 0 ] || { echo "installing the package needs root"; exit $skip; }
dpkg -s velmora >/dev/null 2>&1 && { echo "a velmora package is installed already; left alone"; exit $skip; }
build="$1"
work=$(mktemp -d)
program=""
cleanup() {
  [ -n "$program" ] && kill $program 2>/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq velmora >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Waits up to 60 s for a condition.
wait_for() {
  tries=300
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.2
  done
}

(cd "$build" && rm -f velmora_*.deb && cpack -G DEB >/dev/null) || fail "cpack -G DEB"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$build"/velmora_*.deb >/dev/null 2>&1 ||
  fail "apt-get install of the package"
for entry in corvalt hollisk; do
  desktop-file-validate /usr/share/applications/velmora-$entry.desktop || fail "desktop entry of $entry"
done

home="$work/home"
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'cleanup; kill $server 2>/dev/null' EXIT
wait_for test -s "$work/display" || fail "no X server"
display=":$(head -n 1 "$work/display")"

# Starts a program as its desktop entry says, for the new user, and waits for its window.
start_entry() {
  command=$(sed -n 's/^Exec=//p' "/usr/share/applications/velmora-$1.desktop")
  [ -n "$command" ] || fail "no Exec= in the desktop entry of $1"
  env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$work/run" DISPLAY="$display" \
    sh -c "exec $command" >"$work/$1.log" 2>&1 &
  program="$program $!"
  shown() { DISPLAY="$display" xdotool search --onlyvisible --name "$2" >/dev/null; }
  wait_for shown "$1" "$2" || fail "the window of $1 did not come up: $(cat "$work/$1.log")"
}
start_entry corvalt '^Velmora de Dravic: '
start_entry hollisk '^Serial I/O Demo Log$'
station="$home/.local/share/velmora"
for file in Velmora_INI.txt Velmora_MSGTEMPLATE.txt Devices/Velmora_DEVICES.txt Devices/K3_Large.bmp \
  Documents/BandLimits_FCC_Extra.txt Hollisk_RESTART.txt SioLogs/Hollisk_DEFAULTLOG.txt; do
  [ -f "$station/$file" ] || fail "the station folder lacks $file"
done
[ ! -e /usr/lib/velmora/Logs ] && [ ! -e /usr/lib/velmora/SioLogs ] || fail "a program wrote into the installation"
echo "installed, both programs started from their desktop entries, station folder made in the new home"
