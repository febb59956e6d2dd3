#!/usr/bin/env bash
# Installs what is missing, builds Plotar and starts it on the demo catalogue, pictures and game
# folder. The demo keeps its own settings inside the build folder, never the user's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PLOTAR_BUILD_DIR:-$root/build}
# missiondump too, so that the README's look at a mission without a window works after this command.
"$root/scripts/build.sh" --target plotar plotar_demo missiondump
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Plotar is built in $build, but it opens a window and this session has no display" >&2
  echo "(DISPLAY and WAYLAND_DISPLAY are unset). Run this command again from a desktop session." >&2
  exit 1
fi
cd "$build/demo"
export PLOTAR_SETTINGS_DIR="$build/demo/settings"
export PLOTAR_GAME_DIR="$build/demo/game"
exec "$build/plotar" "$@"
