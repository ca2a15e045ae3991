# tarv-cli lay with the rail layouts: layout 10 keeps frame rails, crossbars and joint rails in
# lists of their own articles, layout 8 one list; the offer counts each article.
# -DCLI=<tarv-cli> -DWORK=<scratch folder>

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(data "${WORK}/data")

include("${CMAKE_CURRENT_LIST_DIR}/CliChecks.cmake")

set(outline "0,0 600,0 600,400 150,400")
execute_process(
    COMMAND "${CLI}" lay --data "${data}" --outline "${outline}" --article 12200
            --pattern "Halber Versatz" --edge 0 --substructure 10 --batten 30400
            --set-uk J_RahmenUKNr=30410 --set-uk K_QuerriegelNr=30420
            --set-uk I_DielenstossNr=30430 --json --save "${WORK}/rail10.pln"
    RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
expect("lay 10 failed (${rc}): ${err}" rc EQUAL 0)
set(articles "")
string(JSON lists LENGTH "${json}" ShapeList 0 VerlattungColl)
math(EXPR last "${lists} - 1")
foreach(i RANGE ${last})
    json_get(number "${json}" ShapeList 0 VerlattungColl ${i} ArtikelNr)
    string(JSON count LENGTH "${json}" ShapeList 0 VerlattungColl ${i} Latten)
    expect("list ${number} empty" count GREATER 0)
    list(APPEND articles "${number}")
endforeach()
list(JOIN articles "," articles)
expect("lists ${articles}" articles STREQUAL "30400,30410,30420,30430")

# Layout 8 with frame and crossbars: everything in the one list of the rail article.
execute_process(
    COMMAND "${CLI}" lay --data "${data}" --outline "${outline}" --article 12200
            --pattern "Halber Versatz" --edge 0 --substructure 8 --batten 30400
            --set-uk E_MitRahmenundQuerriegel=1 --json
    RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
expect("lay 8 failed (${rc}): ${err}" rc EQUAL 0)
string(JSON lists LENGTH "${json}" ShapeList 0 VerlattungColl)
json_get(number "${json}" ShapeList 0 VerlattungColl 0 ArtikelNr)
expect("layout 8: ${lists} lists of ${number}" lists EQUAL 1 AND number STREQUAL "30400")

# The offer of the plan of layout 10 has a row for each rail article.
execute_process(
    COMMAND "${CLI}" angebot "${WORK}/rail10.pln" --data "${data}" --json
    RESULT_VARIABLE rc OUTPUT_VARIABLE offer ERROR_VARIABLE err)
expect("angebot failed (${rc}): ${err}" rc EQUAL 0)
foreach(number 30400 30410 30420 30430)
    expect("no offer row for ${number}" offer MATCHES "\"Artikel\": \"${number}\"")
endforeach()
