#!/usr/bin/env bash
# Installs a built Debian package on a fresh system and starts it as its people would: makes a
# minimal Debian root of this machine's release with mmdebstrap, installs the package there
# with apt (which must find every dependency the package declares), checks it with lintian,
# and then, for two new accounts, starts the command of the installed menu entry:
#  - a person on a computer nobody has set up gets the first-start wizard;
#  - a person on an installation set up for one user (net.dat made beforehand, as an
#    administrator's image would carry it) gets the main window with the sample books.
# Needs root (for the new root) and the network (for Debian's packages).
# Usage: install-fresh.sh build/tessera_<version>_<arch>.deb
# With TESSERA_FRESH_DISPLAY=:N the program shows on that X display (an Xvfb of this machine
# listening on TCP) instead of offscreen, so that it can be looked at.
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "install-fresh.sh needs root" >&2; exit 77; }
bash "$here/../../scripts/apt-install.sh" mmdebstrap lintian

echo "== lintian"
lintian --fail-on error,warning "$deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. /etc/os-release
codename=${VERSION_CODENAME:?}

# The start of one person, run inside the new root as that person.
cat > "$work/first-start.sh" <<'EOF'
#!/bin/sh
# Usage: first-start.sh EXPECTED_LOG_LINE [configured]
set -eu
expected=$1
data=$HOME/.local/share/tessera
if [ "${2:-}" = configured ]; then
  mkdir -p "$data"
  printf '1\r\n%s/t_users/\r\ntrue\r\ntrue\r\n' "$data" > "$data/net.dat"
fi
entry=/usr/share/applications/org.tessera.Tessera.desktop
command=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ *%[fFuUick]//g')
[ -n "$command" ] || { echo "FAIL: the menu entry has no command" >&2; exit 1; }
echo "starting the menu entry's command: $command"
$command > "$HOME/program.out" 2>&1 &
program=$!
waited=0
until grep -qs "$expected" "$data/log.txt"; do
  if ! kill -0 "$program" 2>/dev/null; then
    cat "$HOME/program.out" >&2
    echo "FAIL: the program ended before \"$expected\"" >&2
    exit 1
  fi
  waited=$((waited + 1))
  [ "$waited" -lt 600 ] || { cat "$HOME/program.out" >&2; echo "FAIL: no \"$expected\" in 120 s" >&2; exit 1; }
  sleep 0.2
done
# Left on screen a moment for whoever looks at the display.
sleep "${TESSERA_FRESH_LINGER:-1}"
kill -0 "$program" 2>/dev/null || { echo "FAIL: the program went away after starting" >&2; exit 1; }
kill "$program"
wait "$program" 2>/dev/null || true
[ -f "$data/txt_eng.txt" ] && [ -f "$data/HELP_ENG_001.HLP" ] \
  || { echo "FAIL: the data folder was not made from the installation" >&2; exit 1; }
[ "$(ls "$data/books/"*.tsb | wc -l)" -ge 6 ] || { echo "FAIL: no sample books" >&2; exit 1; }
echo "reached \"$expected\" working in $data"
EOF
chmod 755 "$work/first-start.sh"

platform="QT_QPA_PLATFORM=offscreen"
[ -n "${TESSERA_FRESH_DISPLAY:-}" ] && platform="QT_QPA_PLATFORM=xcb DISPLAY=127.0.0.1${TESSERA_FRESH_DISPLAY}"

# Runs first-start.sh as a new account of the root; the hooks run with /proc and /dev mounted.
person() { # account expected [configured]
  printf '%s' "chroot \"\$1\" useradd --create-home --shell /bin/sh $1 && \
chroot --userspec=$1:$1 \"\$1\" env -i HOME=/home/$1 USER=$1 PATH=/usr/bin:/bin \
LANG=C.UTF-8 TESSERA_WEB_HOST=127.0.0.1:9 TESSERA_DELAY_SCALE=0 \
TESSERA_FRESH_LINGER=${TESSERA_FRESH_LINGER:-1} $platform /tmp/first-start.sh \"$2\" ${3:-}"
}

echo "== a fresh $codename root, the package installed with apt, two people starting it"
mmdebstrap --variant=apt --mode=root --quiet \
  --customize-hook="copy-in \"$deb\" \"$work/first-start.sh\" /tmp" \
  --customize-hook="chroot \"\$1\" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
/tmp/$(basename "$deb")" \
  --customize-hook="chroot \"\$1\" sh -c 'command -v tessera && command -v tessera-book && man -w tessera-book || test -f /usr/share/man/man1/tessera-book.1.gz'" \
  --customize-hook="$(person newcomer 'MIN first_exe')" \
  --customize-hook="$(person learner 'MIN main sh' configured)" \
  --customize-hook="chroot \"\$1\" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tessera" \
  --customize-hook="test ! -e \"\$1/usr/bin/tessera\" && test -d \"\$1/home/learner/.local/share/tessera/books\"" \
  "$codename" "$work/root" http://deb.debian.org/debian
echo "fresh install check passed: $(basename "$deb") on $codename"
