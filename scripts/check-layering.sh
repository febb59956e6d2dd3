#!/usr/bin/env bash
# Checks the layering of the libraries: a file includes headers of its own folder and of the
# folders below it only, and nothing below widgets/ includes a GUI or widget header of Qt, in any
# spelling (<QWidget>, <QtWidgets/QWidget>, <QtWidgets>, "QtGui/qimage.h", ...).
#
#   check-layering.sh ROOT [QT_MODULE_INCLUDE_DIR ...]
#
# ROOT is the project folder (src/ and tests/ are checked). Each QT_MODULE_INCLUDE_DIR is the
# include folder of a forbidden Qt module (QtGui, QtWidgets, ...): its class headers are the
# names that may not appear below widgets/. Prints each offending line and fails when any.
set -uo pipefail
root=$1
shift
order=(controls state maps missionfile editor widgets frame)
gui_from=widgets

rank() {
    local i
    for i in "${!order[@]}"; do
        [[ ${order[$i]} == "$1" ]] && { echo "$i"; return; }
    done
    echo -1
}

# Names of forbidden headers: module names, then every class header the modules ship.
forbidden_modules=(QtGui QtWidgets QtMultimedia QtMultimediaWidgets QtOpenGL QtOpenGLWidgets QtSvg QtPrintSupport)
declare -A forbidden_class=()
for dir in "$@"; do
    [[ -d $dir ]] || continue
    for f in "$dir"/Q*; do
        name=${f##*/}
        [[ $name == *.h ]] && continue
        forbidden_class[$name]=1
    done
done

failures=0
gui_rank=$(rank "$gui_from")

check_file() {
    local file=$1 folder=$2 own
    own=$(rank "$folder")
    local line n=0 target header base
    while IFS= read -r line || [[ -n $line ]]; do
        n=$((n + 1))
        [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\<\"]([^\>\"]+)[\>\"] ]] || continue
        header=${BASH_REMATCH[1]}
        # A project header: folder/name.h with a folder of the order.
        if [[ $header == */* ]]; then
            target=${header%%/*}
            local r
            r=$(rank "$target")
            if (( r > own )); then
                echo "$file:$n: $folder/ includes $header from $target/, a folder above it"
                failures=$((failures + 1))
                continue
            fi
        fi
        (( own >= gui_rank )) && continue
        base=${header##*/}
        local module
        for module in "${forbidden_modules[@]}"; do
            if [[ $header == "$module" || $header == "$module"/* ]]; then
                echo "$file:$n: $folder/ includes the GUI header $header"
                failures=$((failures + 1))
                continue 2
            fi
        done
        if [[ -n ${forbidden_class[$base]:-} ]]; then
            echo "$file:$n: $folder/ includes the GUI header $header"
            failures=$((failures + 1))
        fi
    done < "$file"
}

for part in src tests; do
    for dir in "$root/$part"/*/; do
        folder=$(basename "$dir")
        [[ $(rank "$folder") -ge 0 ]] || continue
        while IFS= read -r -d '' file; do
            check_file "$file" "$folder"
        done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
    done
done

if (( failures > 0 )); then
    echo "layering: $failures include(s) break the order ${order[*]}"
    exit 1
fi
echo "layering: every include keeps the order ${order[*]}"
