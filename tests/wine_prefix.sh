#!/bin/sh
# Usage: wine_prefix.sh start|stop WINE
# Sets up (start) or ends (stop) the wine prefix that the Windows tests run in, WINE being
# the wine loader the tests run under (wine or wine64). WINEPREFIX names the prefix. Every wine process here reads /dev/null and writes to files beside the prefix, so
# that none holds the test runner's pipes open.
set -eu
log="$WINEPREFIX.log"
wine64=$2
wineserver="$(dirname "$wine64")/wineserver"
case "$1" in
  start)
    mkdir -p "$WINEPREFIX"
    "$wineserver" -k </dev/null >>"$log" 2>&1 || true
    "$wineserver" -p </dev/null >>"$log" 2>&1
    "$wine64" wineboot --init </dev/null >>"$log" 2>&1
    ;;
  stop)
    "$wineserver" -k </dev/null >>"$log" 2>&1 || true
    "$wineserver" -w </dev/null >>"$log" 2>&1 || true
    ;;
esac
