#!/bin/sh
# installed_package_test.sh BUILD_DIR APP_ID
# Installs the build tree with DESTDIR and a prefix of its own, then makes
# the Debian package, unpacks it into a temporary root and runs the program
# from there: each must find its files relative to where it was put.
set -eu
build=$1
app_id=$2
for tool in cpack dpkg-deb; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sortie-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

expect_files() {
  root=$1
  for f in bin/sortie share/applications/sortie.desktop share/metainfo/$app_id.metainfo.xml \
           share/man/man6/sortie.6 share/icons/hicolor/scalable/apps/sortie.svg \
           share/sortie/icons/sortie-16.png share/sortie/icons/sortie-32.png \
           share/sortie/icons/sortie-48.png share/sortie/icons/sortie-256.png \
           share/sortie/missions/01_breakwater.json; do
    [ -s "$root/$f" ] || fail "$root/$f is missing"
  done
  for size in 16 24 32 48 64 128 256 512; do
    png=$root/share/icons/hicolor/${size}x${size}/apps/sortie.png
    [ -s "$png" ] || fail "$png is missing"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || fail "$png is $dims, not ${size}x${size}"
  done
  grep -q '^\.SH SYNOPSIS' "$root/share/man/man6/sortie.6" || fail "the manual page has no synopsis"
  grep -q 'headless' "$root/share/man/man6/sortie.6" || fail "the manual page lacks the --help text"
}

run_headless() {
  program=$1
  data=$tmp/data-$2
  out=$("$program" --headless --scene Mission_01 --seconds 2 --data-dir "$data") || fail "$program exited with $?"
  echo "$out" | grep -q "^sortie headless: scene 'Mission_01', 120 frames, 2 s" || fail "no summary line from $program: $out"
  echo "$out" | grep -q ", 0 error lines\.$" || fail "$program wrote error lines: $out"
}

# 1. cmake --install with DESTDIR and a prefix of its own.
DESTDIR=$tmp/destdir cmake --install "$build" --prefix /opt/sortie-test >/dev/null
expect_files "$tmp/destdir/opt/sortie-test"
run_headless "$tmp/destdir/opt/sortie-test/bin/sortie" destdir

# 2. The Debian package, unpacked where no one would install it.
(cd "$build" && cpack -G DEB -B "$tmp/package" >/dev/null)
deb=$(ls "$tmp"/package/sortie_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libglfw3 libgles2 libegl1 libopenal1 libsqlite3-0 fonts-dejavu-core fonts-ipafont-gothic; do
  echo "$depends" | grep -q "\b$dep\b" || fail "the package does not depend on $dep: $depends"
done
dpkg-deb -x "$deb" "$tmp/root"
expect_files "$tmp/root/usr"
run_headless "$tmp/root/usr/bin/sortie" package
# The window finds its icon in the unpacked data folder, and says so when it
# cannot (a display from xvfb-run, on a number of its own as the render tests do).
if command -v xvfb-run >/dev/null 2>&1; then
  printf '{"frame": 3, "app": "quit"}\n' >"$tmp/quit.jsonl"
  run_window() {
    xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" \
      "$tmp/root/usr/bin/sortie" --scene "$1" --size 320x180 --data-dir "$tmp/data-window" \
      --input "$tmp/quit.jsonl" 2>&1
  }
  out=$(run_window Mission_01) || fail "the window run failed: $out"
  if echo "$out" | grep -q "has no icon"; then fail "the unpacked program found no icon: $out"; fi
  mv "$tmp/root/usr/share/sortie" "$tmp/root/usr/share/sortie-moved"
  # Without its data the program has no campaign (the missions are data
  # files too), so it opens a scene built in code.
  out=$(run_window Flight_Test) || fail "the window run without data failed: $out"
  echo "$out" | grep -q "has no icon: no data folder" || fail "no word of the missing icons: $out"
  mv "$tmp/root/usr/share/sortie-moved" "$tmp/root/usr/share/sortie"
else
  echo "no xvfb-run: the window's icon is not checked"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate-tree --no-net "$tmp/root" || fail "the unpacked package does not validate"
fi
echo "ok: installed with DESTDIR and from $(basename "$deb") ($(wc -c <"$deb") bytes)"
