# tarv-cli angebot and schnittliste on a laid plan: JSON, the text, PDF and OpenDocument files,
# the offer over two plans, and a missing article that stops everything.
# -DCLI=<tarv-cli> -DWORK=<scratch folder>

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(data "${WORK}/data")

include("${CMAKE_CURRENT_LIST_DIR}/CliChecks.cmake")

set(plan "${WORK}/terrasse.pln")
execute_process(
    COMMAND "${CLI}" lay --data "${data}" --outline "0,0 500,0 500,400 0,400" --article 10100
            --pattern "Halber Versatz" --edge 0 --substructure 1 --batten 30100 --save "${plan}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect("lay failed (${rc}): ${err}" rc EQUAL 0)

execute_process(
    COMMAND "${CLI}" angebot "${plan}" --data "${data}" --json --rabatt 10 --waehrung 0
    RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
expect("angebot failed (${rc}): ${err}" rc EQUAL 0)
json_get(caption "${json}" Titel)
expect("caption ${caption}" caption STREQUAL "Angebot")
json_get(kind "${json}" Zeilen 0 Art)
json_get(article "${json}" Zeilen 0 Artikel)
json_get(packages "${json}" Zeilen 0 Pakete)
json_get(needed "${json}" Zeilen 0 StueckBedarf)
json_get(pieces "${json}" Zeilen 0 Stueck)
expect("first row ${kind} ${article}" kind STREQUAL "Artikel" AND article STREQUAL "10100")
expect("packages ${packages}, ${needed} needed: ${pieces}"
       pieces STREQUAL "x 10 [${needed}]" AND needed GREATER 40 AND NOT needed GREATER 60)
json_get(discount "${json}" Rabatt)
json_get(currency "${json}" Waehrung)
expect("discount ${discount} ${currency}" discount EQUAL 10 AND currency STREQUAL "EUR")
json_get(notes "${json}" Hinweise)
expect("notes ${notes}" notes MATCHES "FSC")

# The text file gets its extension and CR LF line ends; the PDF and the document are complete.
execute_process(
    COMMAND "${CLI}" angebot "${plan}" --data "${data}" --text "${WORK}/angebot"
            --pdf "${WORK}/angebot.pdf" --odt "${WORK}/angebot.odt" --datum 24.12.2026
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect("angebot files failed (${rc}): ${err}" rc EQUAL 0)
file(READ "${WORK}/angebot.txt" text HEX)
expect("no CR LF" text MATCHES "0d0a")
file(READ "${WORK}/angebot.txt" text)
expect("text: ${text}" text MATCHES "24\\.12\\.2026" AND text MATCHES "Summe Brutto:")
file(READ "${WORK}/angebot.pdf" pdf LIMIT 5)
expect("no PDF" pdf MATCHES "^%PDF-")
file(READ "${WORK}/angebot.odt" odt LIMIT 2)
expect("no document" odt MATCHES "^PK")

# Two plans: the offer over all of them.
execute_process(
    COMMAND "${CLI}" angebot "${plan}" "${plan}" --data "${data}" --json
    RESULT_VARIABLE rc OUTPUT_VARIABLE json2 ERROR_VARIABLE err)
expect("angebot of two failed (${rc}): ${err}" rc EQUAL 0)
json_get(caption "${json2}" Titel)
expect("caption ${caption}" caption STREQUAL "Angebot für 2 Verlegepläne.")

# The cut list: numbers from 1 upwards, each board cut into two or more pieces.
execute_process(
    COMMAND "${CLI}" schnittliste "${plan}" --data "${data}" --json --pdf "${WORK}/schnitt.pdf"
    RESULT_VARIABLE rc OUTPUT_VARIABLE cuts ERROR_VARIABLE err)
expect("schnittliste failed (${rc}): ${err}" rc EQUAL 0)
json_get(first "${cuts}" 0 Nr)
json_get(pieces "${cuts}" 0 Zuschnitt)
expect("first cut ${first}: ${pieces}" first EQUAL 1 AND pieces MATCHES "^[2-9] Teile \\(")
file(READ "${WORK}/schnitt.pdf" pdf LIMIT 5)
expect("no cut list PDF" pdf MATCHES "^%PDF-")

# Without the board article in the catalogue: the message, status 2, and no file written.
file(REMOVE "${data}/TERRASSE.DAT")
execute_process(
    COMMAND "${CLI}" angebot "${plan}" --data "${data}" --text "${WORK}/fehlt.txt"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect("missing article: ${rc} ${err}" rc EQUAL 2 AND err MATCHES "10100")
expect("written despite the error" NOT EXISTS "${WORK}/fehlt.txt")
