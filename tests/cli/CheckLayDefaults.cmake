# tarv-cli lay battens new areas with the layout and batten article the data folder's settings
# hold, as the program's start-up takes them; without stored ones with layout 2 and the first
# batten article of the catalogue.
# -DCLI=<tarv-cli> -DWORK=<scratch folder>

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

include("${CMAKE_CURRENT_LIST_DIR}/CliChecks.cmake")

# case: stored layout, stored article ("-": none stored), expected class, expected article
set(cases
    "-|-|TLattenGeneratorLaengsStirn|30100"
    "1|30400|TLattenGeneratorLaengs|30400"
    "3|-|TLattenGeneratorLaengsStirnDoppelt|30100"
    "12|-|TLattenGeneratorLaengsStirn|30100")
set(n 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 layout)
    list(GET parts 1 article)
    list(GET parts 2 expected_class)
    list(GET parts 3 expected_article)
    math(EXPR n "${n} + 1")
    set(data "${WORK}/data${n}")
    file(MAKE_DIRECTORY "${data}")
    # The settings of an overridden data folder are its Tarv.ini.
    set(ini "[Software]\n")
    if(NOT layout STREQUAL "-")
        string(APPEND ini "Tarv\\General\\DefaultUKMuster=${layout}\n")
    endif()
    if(NOT article STREQUAL "-")
        string(APPEND ini "Tarv\\General\\DefaultUKArtikel=${article}\n")
    endif()
    file(WRITE "${data}/Tarv.ini" "${ini}")

    execute_process(
        COMMAND "${CLI}" lay --data "${data}" --outline "0,0 400,0 400,300 0,300"
                --article 10103 --pattern "Halber Versatz" --edge 0 --json
        RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
    expect("lay with '${case}' failed (${rc}): ${err}" rc EQUAL 0)
    json_get(class "${json}" ShapeList 0 LattenGenerator ClassName)
    json_get(number "${json}" ShapeList 0 VerlattungColl 0 ArtikelNr)
    json_get(length "${json}" ShapeList 0 LaengeVerlattung)
    expect("settings '${case}': ${class} with ${number}"
           class STREQUAL expected_class AND number STREQUAL expected_article)
    expect("settings '${case}': no battens" length GREATER 0)
endforeach()
