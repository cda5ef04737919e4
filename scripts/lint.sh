#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) on the project's own sources:
# the library and the program, not the tests, benchmarks or generated files.
# Usage: scripts/lint.sh <build folder with compile_commands.json>
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$(cd "${1:?usage: scripts/lint.sh <build folder>}" && pwd)"

# The compiler's precompiled headers mean nothing to clang-tidy (it would try
# to read GCC's file as its own): it reads the sources as they are, and they
# include what they use.
lint_dir="$(mktemp -d)"
trap 'rm -rf "$lint_dir"' EXIT
sed -E 's# -Winvalid-pch -include [^ "]*/cmake_pch\.hxx##g' "$build_dir/compile_commands.json" \
  >"$lint_dir/compile_commands.json"

if ! run-clang-tidy-14 -p "$lint_dir" -clang-tidy-binary clang-tidy-14 -j "$(nproc)" -quiet \
  "^${source_dir}/(src|apps)/.*\.cpp$" >"$build_dir/clang-tidy.log" 2>&1; then
  grep -E '(warning|error): ' "$build_dir/clang-tidy.log" | sort -u >&2 || true
  printf 'clang-tidy found the problems above (full output in %s/clang-tidy.log).\n' "$build_dir" >&2
  printf 'Fix the code, or, for a check that is wrong here, say why in .clang-tidy.\n' >&2
  exit 1
fi
echo "clang-tidy found nothing."
