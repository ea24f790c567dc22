#!/bin/sh
# Installs the Debian packages that building checker, checker-report and their tests needs, and
# only those that are missing. Runs apt-get as root, or through sudo where that works without a
# password prompt that nobody can answer. Where nothing can be installed, it names the missing
# packages in one line and fails, so that no build starts only to stop at a CMake error page.
set -eu

# The compilers and build tools, GoogleTest, the two header-only libraries of checker-report
# (JSON and command-line parsing), and bubblewrap, which isolates the students' programs that
# --battery runs.
packages="cmake make g++ libgtest-dev nlohmann-json3-dev libcli11-dev bubblewrap"

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing="$missing $package"
  fi
done
missing=${missing# }
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  run_as_root=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run_as_root="sudo -n"
else
  echo "missing packages: $missing; install them as root: apt-get install $missing" >&2
  exit 1
fi

echo "installing the missing packages: $missing"
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
# shellcheck disable=SC2086 # the package list is meant to split into words
if ! { $run_as_root apt-get update -qq && $run_as_root apt-get install -y -qq --no-install-recommends $missing; } >"$log" 2>&1; then
  echo "could not install: $missing (apt-get's words: $log); install them as root: apt-get install $missing" >&2
  exit 1
fi
rm -f "$log"
