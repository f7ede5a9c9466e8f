#!/bin/sh
# Installs the build into a temporary prefix and checks it as a packager would:
# the layout, the desktop entry and metainfo against the distribution's
# validators, the installed driver running from elsewhere with nothing of the
# build tree, and the Debian package's dependencies and contents.
# usage: check_install.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "check_install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/korvelix bin/korvelix-cli share/korvelix/KORVELIX.HLP \
         share/applications/org.example.korvelix.desktop \
         share/metainfo/org.example.korvelix.metainfo.xml \
         share/icons/hicolor/32x32/apps/korvelix.png \
         share/man/man1/korvelix.1.gz share/man/man1/korvelix-cli.1.gz \
         share/doc/korvelix/copyright share/doc/korvelix/changelog.gz; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
[ -x "$prefix/bin/korvelix" ] && [ -x "$prefix/bin/korvelix-cli" ] || fail "programs not executable"

desktop-file-validate "$prefix/share/applications/org.example.korvelix.desktop" | grep -v ': hint: ' \
  | { ! grep -q .; } || fail "desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.example.korvelix.metainfo.xml" >/dev/null \
  || appstreamcli validate --no-net "$prefix/share/metainfo/org.example.korvelix.metainfo.xml" \
  || fail "metainfo does not validate"

# No run path at all: nothing points back into the build tree or reads the
# current folder.  Bound at start, with no compiler notes left.
for exe in "$prefix/bin/korvelix" "$prefix/bin/korvelix-cli"; do
  if readelf -d "$exe" | grep -q -E 'RPATH|RUNPATH'; then fail "$exe has a run path"; fi
  readelf -d "$exe" | grep -q -E 'BIND_NOW|FLAGS.*NOW' || fail "$exe is not bound at start"
  if readelf -S "$exe" | grep -q -E ' \.comment | \.note '; then fail "$exe keeps .comment or .note"; fi
done
# The manual pages read as such.
for page in korvelix korvelix-cli; do
  zcat "$prefix/share/man/man1/$page.1.gz" | grep -q "^\.TH $(echo "$page" | tr a-z A-Z) 1" || fail "man page $page is broken"
done

# The installed driver, run from an empty folder with the build tree hidden
# from its sight (no PATH, no library path).
mkdir "$work/elsewhere"
out=$(cd "$work/elsewhere" && printf 'type Edit1 7.1\ntype Edit2 100\nclick Button1\nprint Label6\nprint Edit24\n' \
  | env -i "$prefix/bin/korvelix-cli")
expected=$(printf 'Label6=Величина индуктивности = 5.0151  мкГн\nEdit24=5.01507616043091')
[ "$out" = "$expected" ] || fail "installed korvelix-cli printed: $out"

# The Debian package: runtime dependencies and nothing but the install tree.
if command -v dpkg-deb >/dev/null && [ "${KORVELIX_CHECK_DEB:-1}" = 1 ]; then
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null) || fail "cpack failed"
  deb=$(ls "$work"/deb/korvelix_*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "$depends" | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt widgets library: $depends"
  echo "$depends" | grep -q 'fonts-liberation2' || fail "Depends lacks the font package: $depends"
  if dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -v '^\./$' | grep -q .; then
    fail "package holds files outside /usr"
  fi
  if dpkg-deb -c "$deb" | grep -q "$build"; then fail "package holds build-tree paths"; fi
  dpkg-deb -c "$deb" | grep -q './usr/bin/korvelix$' || fail "package lacks /usr/bin/korvelix"
fi
echo "install layout, validators, driver and package: ok"
