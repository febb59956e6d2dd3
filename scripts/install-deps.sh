#!/usr/bin/env bash
# Installs the Debian packages Plotar builds and runs with, when any is missing.
set -euo pipefail
packages=(g++ cmake make qt6-base-dev libqt6sql6-sqlite qt6-multimedia-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          clang libclang-rt-14-dev llvm  # the sanitizer pass of the tests, with readable stacks
          locales)  # locale sources: the tests build a comma locale to prove number texts keep "."
packages+=("$@")  # what a script of its own needs besides, such as the fuzz target's clang
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
