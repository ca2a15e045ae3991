# The sample plan ./run.sh opens, data/plans/Beispielterrasse.pln, in one MODE:
#   contents  it loads and holds a laid terrace: boards, battens, edge strips, a title
#   current   scripts/make-sample-plan.sh lays the same bytes today, so the shipped plan
#             follows changes of the plan format and of laying
# Arguments: CLI (tarv-cli), ROOT (the source tree), WORK (scratch folder), MODE.
cmake_minimum_required(VERSION 3.25)
include(${ROOT}/tests/cli/CliChecks.cmake)

set(plan "${ROOT}/data/plans/Beispielterrasse.pln")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

if(MODE STREQUAL "contents")
    execute_process(COMMAND "${CLI}" info --json --data "${WORK}/data" "${plan}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE error)
    expect("tarv-cli info failed (${rc}): ${error}" rc EQUAL 0)

    json_get(areas "${json}" ShapeList)
    string(JSON count LENGTH "${areas}")
    expect("${count} laying areas instead of 1" count EQUAL 1)

    json_get(boards "${json}" ShapeList 0 Layers 0 objects)
    string(JSON count LENGTH "${boards}")
    expect("only ${count} boards laid" count GREATER 100)
    json_get(article "${json}" ShapeList 0 Layers 0 objects 0 ArtikelNr)
    expect("boards of article ${article} instead of 10103" article STREQUAL "10103")

    json_get(layout "${json}" ShapeList 0 LattenGenerator ClassName)
    expect("substructure ${layout}" layout STREQUAL "TLattenGeneratorLaengsStirn")
    json_get(batten "${json}" ShapeList 0 LattenGenerator LattenArtNr)
    expect("battens of article ${batten} instead of 30100" batten STREQUAL "30100")
    json_get(battens "${json}" ShapeList 0 VerlattungColl 0 Latten)
    string(JSON count LENGTH "${battens}")
    expect("no battens laid" count GREATER 0)

    # One strip on every edge of the area but the house wall.
    json_get(strips "${json}" ShapeList 0 Verleistung)
    string(JSON edges LENGTH "${strips}")
    set(laid 0)
    math(EXPR last "${edges} - 1")
    foreach(edge RANGE ${last})
        string(JSON type TYPE "${strips}" ${edge})
        if(NOT type STREQUAL "NULL")
            json_get(article "${strips}" ${edge} ArtikelNr)
            expect("edge strip of article ${article} instead of 31100" article STREQUAL "31100")
            math(EXPR laid "${laid} + 1")
        endif()
    endforeach()
    expect("${laid} of ${edges} edges have strips instead of 5 of 6" laid EQUAL 5 AND edges EQUAL 6)

    json_get(title "${json}" TextList 0 Text)
    expect("title \"${title}\"" title STREQUAL "Terrasse Familie Muster")

elseif(MODE STREQUAL "current")
    find_program(bash bash REQUIRED)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TARV_CLI=${CLI}
                            "${bash}" "${ROOT}/scripts/make-sample-plan.sh" "${WORK}/relaid.pln"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE output)
    expect("scripts/make-sample-plan.sh failed (${rc}): ${output}" rc EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${plan}" "${WORK}/relaid.pln"
                    RESULT_VARIABLE differs)
    expect("data/plans/Beispielterrasse.pln is not what scripts/make-sample-plan.sh lays now: \
run the script and ship the new plan" differs EQUAL 0)

else()
    message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
