#!/bin/sh
# Renders checker-report's HTML page in headless Chromium: the page of the bundled example and
# of a wrong cover of four variables. Fails when a page does not load, when the screenshot is
# missing or blank-small, or when the DOM Chromium built lacks the Karnaugh map's SVG with one
# cell per minterm and the failing cells outlined.
# Usage: html_in_browser.sh CHECKER_REPORT CHROMIUM EXAMPLE_FOLDER
set -u
report=$1 chromium=$2 example=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Each Chromium run gets a fresh profile and home, no network, and a bounded time.
browse() {
  profile=$(mktemp -d "$work/profile.XXXXXX")
  HOME=$profile timeout -k 10 120 "$chromium" --headless --no-sandbox --disable-gpu --disable-quic \
    --no-first-run --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$profile" --window-size=1200,900 "$@" 2>"$work/chromium.err"
}

mkdir -p "$work/wrong"
printf '    b'"'"'    d'"'"'\n a  b  c  d \n' >"$work/wrong/output.txt"  # b'd' + abcd
printf '0\n2\n8\n10\n5\n' >"$work/wrong/input.txt"  # 5 is left out, abcd covers zero 15

# page name, folder, cells per map, failing cells
check() {
  name=$1 folder=$2 cells=$3 failing=$4
  page="$work/$name.html"
  "$report" --html "$page" "$folder" >/dev/null
  [ -s "$page" ] || fail "$name: checker-report wrote no page"
  browse --screenshot="$work/$name.png" "file://$page" >/dev/null
  [ -f "$work/$name.png" ] || { cat "$work/chromium.err"; fail "$name: no screenshot"; }
  size=$(wc -c <"$work/$name.png")
  [ "$size" -gt 20000 ] || fail "$name: screenshot of $size bytes, too small for the page"
  [ "$(head -c 8 "$work/$name.png" | od -An -c | tr -d ' \n')" = '211PNG\r\n032\n' ] ||
    fail "$name: the screenshot is not a PNG"
  browse --dump-dom "file://$page" >"$work/$name.dom" || { cat "$work/chromium.err"; fail "$name: no DOM"; }
  grep -q '<svg' "$work/$name.dom" || fail "$name: no <svg> in the DOM"
  found=$(grep -o 'class="cell" data-map="cover"' "$work/$name.dom" | wc -l)
  [ "$found" -eq "$cells" ] || fail "$name: $found cells in the cover's map, expected $cells"
  found=$(grep -o 'class="fail"' "$work/$name.dom" | wc -l)
  [ "$found" -eq "$failing" ] || fail "$name: $found failing cells outlined, expected $failing"
  echo "$name: page rendered ($size bytes of PNG), $cells cells, $failing failing"
}

check example "$example" 8 0
check wrong "$work/wrong" 16 2
