#!/usr/bin/env bash
# Lays the shipped sample plan again with tarv-cli, from the shipped sample catalogue alone:
# an L-shaped terrace of 6 m x 4.5 m at the house wall, Bangkirai boards in half offset on a
# Bangkirai substructure, aluminium edge angles on the free edges and a title. Run it after a
# change of the plan format or of laying; equal sources give equal bytes.
#
#   scripts/make-sample-plan.sh [PLAN.pln [PICTURE.png]]
#
# Without arguments it rewrites data/plans/Beispielterrasse.pln. TARV_CLI names another
# tarv-cli than build/src/cli/tarv-cli.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${TARV_CLI:-$root/build/src/cli/tarv-cli}
plan=${1:-$root/data/plans/Beispielterrasse.pln}
picture=${2:-}

if [ ! -x "$cli" ]; then
    echo "tarv-cli fehlt ($cli): erst bauen, z. B. mit ./run.sh" >&2
    exit 1
fi

# A data folder of its own, so that neither the user's catalogue nor TARV_DATA_DIR changes the
# plan: tarv-cli fills it with the shipped sample data.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset TARV_DATA_DIR

args=(
    # Outline in cm, y downwards: the house wall is edge 0 along the top, the notch lies at
    # the lower right. A metre from the plan's origin, so the dimension chains above and left
    # of the terrace are on the sheet.
    --outline "100,100 700,100 700,350 500,350 500,550 100,550"
    --article 10103 --pattern "Halber Versatz" --edge 0
    --substructure 2 --batten 30100
    # Edge strips everywhere but at the wall. Strip edges count along the area's outline as
    # laying keeps it, from the inner corner (600,250) on; edge 4 is the wall.
    --strips 31100 --strip-edges "0,1,2,3,5"
    --text "530,400=Terrasse Familie Muster"
)
mkdir -p "$(dirname "$plan")"
if [ -n "$picture" ]; then
    mkdir -p "$(dirname "$picture")"
    "$cli" lay --data "$scratch/data" "${args[@]}" --save "$plan" --png "$picture"
else
    "$cli" lay --data "$scratch/data" "${args[@]}" --save "$plan"
fi
