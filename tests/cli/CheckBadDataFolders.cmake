# A data folder the commands cannot use ends them with a message naming it and status 1,
# instead of working on an empty catalogue as if all were well; a catalogue folder holding a
# pipe named like a catalogue file is read without it, the pipe named, never waited for.
# -DCLI=<tarv-cli> -DWORK=<scratch folder>

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

include("${CMAKE_CURRENT_LIST_DIR}/CliChecks.cmake")

set(home "${WORK}/home")
set(env ${CMAKE_COMMAND} -E env --unset=TARV_DATA_DIR HOME=${home}
        XDG_DATA_HOME=${home}/share XDG_CONFIG_HOME=${home}/config)

# Below a file no folder can be made, whoever runs the test.
file(WRITE "${WORK}/datei" "")
set(bad "${WORK}/datei/daten")
set(message "Der Datenordner „${bad}“ kann nicht angelegt werden: ein Teil des Pfads ist kein Ordner.")
foreach(command "catalogue" "lay;--list-uk" "modul;70200")
    list(GET command 0 name)
    foreach(way option environment)
        if(way STREQUAL "option")
            set(run ${env} "${CLI}" ${command} --data "${bad}")
        else()
            set(run ${env} "TARV_DATA_DIR=${bad}" "${CLI}" ${command})
        endif()
        execute_process(COMMAND ${run} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
        expect("${name} (${way}) with a data folder that cannot be made: status ${rc}, ${err}"
               rc EQUAL 1)
        string(FIND "${err}" "${message}" at)
        expect("${name} (${way}) did not name the folder: ${err}" NOT at EQUAL -1)
    endforeach()
endforeach()

# A pipe among the catalogue files: named, the other files read.
set(data "${WORK}/data")
execute_process(COMMAND ${env} "${CLI}" catalogue --data "${data}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
expect("sample data folder not made (${rc}): ${err}" rc EQUAL 0)
execute_process(COMMAND mkfifo "${data}/HAENGT.DAT" RESULT_VARIABLE rc)
expect("no pipe can be made" rc EQUAL 0)
execute_process(COMMAND ${env} "${CLI}" catalogue --data "${data}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect("a pipe among the catalogue files: status ${rc}, ${err}" rc EQUAL 1)
string(FIND "${err}" "Fehler beim Laden der Produkte." loading)
string(FIND "${err}" "HAENGT.DAT" named)
string(FIND "${err}" "Der Name bezeichnet eine Pipe (FIFO), keine gewöhnliche Datei." why)
expect("the pipe was not named: ${err}" NOT loading EQUAL -1 AND NOT named EQUAL -1
       AND NOT why EQUAL -1)
expect("the other catalogue files were not read: ${out}" out MATCHES "WPC Terrassendielen")
