#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the demo need.
# Idempotent and non-interactive: packages already present are left alone, and
# the package lists are refreshed only when they are missing or older than a day.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # Qt 6: widgets, printing, PDF, tests, and the offscreen platform plugin
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6test6 libgl-dev
  # embedded database and account hashing
  libsqlite3-dev libsodium-dev
  # the ODBC path: unixODBC's driver manager and headers, its odbcinst tool,
  # and the SQLite ODBC driver that the tests connect through
  unixodbc-dev odbcinst libsqliteodbc
  # the pinned formatter and linter that the tests run
  clang-format-14 clang-tidy-14 git
  # the fuzz preset: clang with libFuzzer and the sanitizers' runtimes, and
  # llvm-symbolizer for readable stacks in their reports
  clang-14 libclang-rt-14-dev llvm
  # command-line parsing and tests
  libcli11-dev libgtest-dev libgmock-dev
  # metric-compatible stand-ins for Arial, and pdftotext for tests that read PDFs
  fonts-liberation fonts-liberation2 fontconfig poppler-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

lists=/var/lib/apt/lists
if [ -z "$(find "$lists" -maxdepth 1 -name '*Packages*' -mmin -1440 2>/dev/null | head -n 1)" ]; then
  $sudo apt-get update -q
fi

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
