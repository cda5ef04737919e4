#!/usr/bin/env bash
# Fails when a C++ file of the project differs from .clang-format, and says how to fix it.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=clang-format-14
mapfile -t files < <(git ls-files '*.cpp' '*.h')

unformatted=()
for file in "${files[@]}"; do
  if ! "$formatter" --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done

if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'These files are not formatted:\n' >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  printf 'Fix them with: scripts/format.sh\n' >&2
  exit 1
fi
echo "All ${#files[@]} C++ files are formatted."
