# A plan laid and saved by tarv-cli lay shows the same totals in tarv-cli info: the tongue
# length ("Spiegel/Feder") is computed again when the plan is loaded.
# -DCLI=<tarv-cli> -DWORK=<scratch folder>

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

include("${CMAKE_CURRENT_LIST_DIR}/CliChecks.cmake")

set(plan "${WORK}/gelegt.pln")
execute_process(
    COMMAND "${CLI}" lay --data "${WORK}/data" --outline "0,0 400,0 400,300 0,300"
            --outline "100,100 200,100 200,200 100,200" --article 10100
            --pattern "Halber Versatz" --edge 0 --save "${plan}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE laid ERROR_VARIABLE err)
expect("lay failed (${rc}): ${err}" rc EQUAL 0)
execute_process(COMMAND "${CLI}" info "${plan}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE info ERROR_VARIABLE err)
expect("info failed (${rc}): ${err}" rc EQUAL 0)

foreach(total "Gesamtfläche" "Gesamtumfang" "Spiegel/Feder")
    string(REGEX MATCH "${total}: +([0-9,]+)" match "${laid}")
    set(after_laying "${CMAKE_MATCH_1}")
    string(REGEX MATCH "${total}: +([0-9,]+)" match "${info}")
    set(after_loading "${CMAKE_MATCH_1}")
    expect("${total}: ${after_laying} after laying, ${after_loading} after loading"
           after_laying MATCHES "[0-9]" AND after_laying STREQUAL after_loading)
endforeach()
expect("no tongue length laid" NOT laid MATCHES "Spiegel/Feder: +0,0 m")
