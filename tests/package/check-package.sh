#!/usr/bin/env bash
# Checks a built Debian package: unpacks it into a throw-away root, looks at the layout and
# the metadata, then starts the installed program offscreen for a person with a fresh home
# and checks that it reaches its main window working in his data folder, and that the
# installed tessera-book finds its content under the prefix.
# Usage: check-package.sh build/tessera_<version>_<arch>.deb
set -euo pipefail
deb=$(realpath "$1")
work=$(mktemp -d)
program=""
cleanup() {
  if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr

# The layout.
for f in bin/tessera bin/tessera-book bin/tessera-admin \
         share/applications/org.tessera.Tessera.desktop \
         share/metainfo/org.tessera.Tessera.metainfo.xml \
         share/man/man1/tessera.1.gz share/man/man1/tessera-book.1.gz \
         share/man/man1/tessera-admin.1.gz \
         share/tessera/txt_esp.txt share/tessera/txt_eng.txt share/tessera/txt_por.txt \
         share/tessera/HELP_ENG_001.HLP share/tessera/web.ini share/tessera/param.dat \
         share/tessera/empty.ts_ share/tessera/image_p.bmp share/tessera/library_eng.dat \
         share/tessera/tip_eng.txt share/tessera/sug_eng.txt; do
  [ -f "$usr/$f" ] || fail "the package lacks $f"
done
for d in backup t_users covers books; do
  [ -d "$usr/share/tessera/$d" ] || fail "the package lacks share/tessera/$d/"
done
[ "$(ls "$usr/share/tessera/books/"*.tsb | wc -l)" -ge 6 ] || fail "sample books missing"
for size in 16 22 24 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/org.tessera.Tessera.png
  [ -f "$icon" ] || fail "no ${size}px icon"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "the ${size}px icon is $(file -b "$icon")"
done
for f in net.dat log.txt library.dat books.dat user.dat bars.dat; do
  [ ! -e "$usr/share/tessera/$f" ] || fail "the package carries the working file $f"
done
dpkg-deb -f "$deb" Depends | grep -q libqt6webenginewidgets6 || fail "no WebEngine dependency"
dpkg-deb -f "$deb" Depends | grep -q libqt6charts6 || fail "no Charts dependency"
dpkg-deb -f "$deb" Depends | grep -q libqt6network6 || fail "no Network dependency"
desktop-file-validate "$usr/share/applications/org.tessera.Tessera.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/org.tessera.Tessera.metainfo.xml" >/dev/null
man -l "$usr/share/man/man1/tessera-book.1.gz" >/dev/null 2>&1 || fail "tessera-book.1 does not format"

# A person's first start: his data folder is made from the installed content. The
# installation is configured beforehand (single user, English), so no wizard shows.
home=$work/home
data=$home/.local/share/tessera
mkdir -p "$data" "$work/run"
chmod 700 "$work/run"
printf '1\r\n%s/t_users/\r\ntrue\r\ntrue\r\n' "$data" > "$data/net.dat"
unset TESSERA_APPDIR XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
export HOME=$home XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen TESSERA_DELAY_SCALE=0 \
       TESSERA_INSTANCE="tessera-package-check-$$" TESSERA_WEB_HOST=127.0.0.1:9
"$usr/bin/tessera" > "$work/program.out" 2>&1 &
program=$!
deadline=$((SECONDS + 120))
until grep -qs "MIN main sh" "$data/log.txt"; do
  kill -0 "$program" 2>/dev/null || { cat "$work/program.out" >&2; fail "the program ended before its main window"; }
  [ $SECONDS -lt $deadline ] || { cat "$work/program.out" >&2; fail "no main window within 120 s"; }
  sleep 0.2
done
for f in txt_eng.txt HELP_ENG_001.HLP param.dat empty.ts_ web.ini covers/01_ruby_star.bmp; do
  cmp -s "$usr/share/tessera/$f" "$data/$f" || fail "$f was not brought into the data folder"
done
[ "$(ls "$data/books/"*.tsb | wc -l)" -ge 6 ] || fail "the sample books were not brought over"
grep -q "MIN first_exe" "$data/log.txt" && fail "the configured installation ran the wizard"
[ ! -e "$usr/share/tessera/log.txt" ] || fail "the program wrote into the installation"
kill "$program"
wait "$program" 2>/dev/null || true
program=""

# The installed tessera-book takes the installed default parameters and shelf picture.
printf 'Tema,Pregunta,Respuesta\nCapitals,France,Paris\n' > "$work/book.csv"
"$usr/bin/tessera-book" create "$work/book.tsb" --from "$work/book.csv" --title Capitals \
  || fail "tessera-book create found no installed content"
"$usr/bin/tessera-book" check "$work/book.tsb" >/dev/null || fail "tessera-book check refused the book"
"$usr/bin/tessera-admin" --version >/dev/null || fail "tessera-admin does not start"
echo "package check passed: $(basename "$deb")"
