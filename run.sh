#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarv with the shipped sample plan. The program
# uses the user's data folder (TARV_DATA_DIR, else ~/.local/share/Tarv/) and copies the shipped
# sample data into it on first start.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=scripts/setup.sh
source scripts/setup.sh
tarv_setup

program=./build/src/shell/tarv
out=$PWD/build/beispiel
mkdir -p "$out"

has_display() {
    case "${QT_QPA_PLATFORM:-}" in
        offscreen* | minimal*) return 1 ;;
    esac
    [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}

if has_display && [ -x "$program" ]; then
    # The program opens a copy, so that saving leaves the plan the repository ships alone; a
    # newer shipped plan replaces the copy.
    cp -u data/plans/Beispielterrasse.pln "$out/Beispielterrasse.pln"
    exec "$program" "$out/Beispielterrasse.pln"
fi

# Without a screen the batch program shows the engine at work: it lays the sample terrace
# from the shipped sample catalogue, battens it, saves the plan and draws it.
echo
if has_display; then
    echo "Das Programm wurde nicht gebaut (TARV_BUILD_PROGRAM=OFF);"
else
    echo "Keine grafische Oberfläche gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt);"
fi
echo "stattdessen verlegt tarv-cli die Beispielterrasse:"
echo
scripts/make-sample-plan.sh "$out/terrasse.pln" "$out/terrasse.png"
echo
./build/src/cli/tarv-cli info "$out/terrasse.pln"
echo
echo "Plan: $out/terrasse.pln, Bild: $out/terrasse.png"
