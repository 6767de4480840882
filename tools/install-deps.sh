#!/bin/sh
# Installs the Debian packages VARNEX needs to build, test and run, when any is missing.
# As root it runs apt-get; otherwise it prints the apt-get line to run and fails.
# R is not among them: only tests/fixtures/exact/expected.R uses it, to remake the
# expected figures of the tests (see its header).
set -eu

PACKAGES="g++ make cmake pkg-config libncurses-dev libboost-dev libgtest-dev libgmock-dev \
libbenchmark-dev tmux clang"
# varnex-data reads its options with CLI11.
PACKAGES="$PACKAGES libcli11-dev"
# The tests read the report page (--report) with an XML parser, render it in a headless
# browser and read the browser's PNG back (zlib).
PACKAGES="$PACKAGES libtinyxml2-dev chromium zlib1g-dev"
# make package (part of make test): CPack asks dpkg-shlibdeps for the package's
# dependencies, and lintian checks the package.
PACKAGES="$PACKAGES dpkg-dev lintian"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" = 0 ]; then
  echo "Installing missing packages:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q $missing
else
  echo "VARNEX needs these Debian packages:$missing" >&2
  echo "Run as root:  apt-get install -y$missing" >&2
  exit 1
fi
