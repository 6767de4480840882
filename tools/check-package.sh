#!/bin/sh
# The test of make package: lists the package's contents and fails unless both programs,
# the data files and the man pages are in it; unpacks it into a temporary root (no
# installation) and runs both programs from there with --version; runs lintian, where
# installed, and fails on any error it reports.
#   tools/check-package.sh PACKAGE.deb
set -eu
deb=$1
echo "== contents of $deb"
dpkg-deb -c "$deb" | tee "$deb.contents"
for path in ./usr/bin/varnex ./usr/bin/varnex-data ./usr/share/varnex/varnex2.dat \
    ./usr/share/varnex/VARNEX2.HLP ./usr/share/man/man1/varnex.1.gz \
    ./usr/share/man/man1/varnex-data.1.gz ./usr/share/doc/varnex/copyright; do
  if ! grep -q " $path\$" "$deb.contents"; then
    echo "check-package: $path is not in the package" >&2
    exit 1
  fi
done
echo "== dependencies: $(dpkg-deb -f "$deb" Depends 2>/dev/null || true)"
root=$(mktemp -d "${TMPDIR:-/tmp}/varnex-package-XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
echo "== run from $root"
"$root/usr/bin/varnex" --version | grep -q '^VARNEX version 2\.0,' || {
  echo "check-package: varnex --version from the package failed" >&2; exit 1; }
"$root/usr/bin/varnex-data" --version | grep -q '^varnex-data (VARNEX version 2\.0)$' || {
  echo "check-package: varnex-data --version from the package failed" >&2; exit 1; }
"$root/usr/bin/varnex" --version
"$root/usr/bin/varnex-data" --version
if command -v lintian > /dev/null; then
  echo "== lintian"
  lintian --fail-on error "$deb"
else
  echo "== lintian is not installed: not run"
fi
echo "check-package: $deb is whole"
