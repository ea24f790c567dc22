#!/bin/sh
# Builds checker-report's page: the analysis compiled to WebAssembly with Debian's emscripten,
# inside one self-contained HTML file that works from disk and from any web server:
#   sh scripts/build-page.sh           -> build-page/checker-report.html (the teacher's page) and
#                                         build-page/checker-report-students.html (no minimum cover)
#   sh scripts/build-page.sh --tests   the same, and the layer tests of the page, run under node
# Where a package it needs is missing, it names them in one line and fails.
set -eu
cd "$(dirname "$0")/.."

tests=OFF
case "${1:-}" in
  "") ;;
  --tests) tests=ON ;;
  *) echo "usage: sh scripts/build-page.sh [--tests]" >&2; exit 2 ;;
esac

# emscripten brings node and acorn; the tree copies the two header-only libraries' headers; the
# tests build GoogleTest from Debian's sources.
packages="emscripten cmake make nlohmann-json3-dev libcli11-dev"
[ "$tests" = ON ] && packages="$packages googletest"
missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing="$missing $package"
  fi
done
if [ -n "$missing" ]; then
  echo "missing packages:$missing; install them as root: apt-get install$missing" >&2
  exit 1
fi

# Debian's emscripten finds its JavaScript parser among Debian's node modules. Its loader of
# 3.1.6 takes Node's fetch (Node 18 on) for a browser's and would fetch the test programs'
# WebAssembly: the tests run with Node's fetch off.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-page -DCHECKER_WERROR=ON -DBUILD_TESTING=$tests \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" >/dev/null
cmake --build build-page -j"${CHECKER_JOBS:-2}"
for page in build-page/checker-report.html build-page/checker-report-students.html; do
  echo "$page: $(wc -c <"$page") bytes"
done
if [ "$tests" = ON ]; then
  ctest --test-dir build-page --output-on-failure --no-tests=error
fi
