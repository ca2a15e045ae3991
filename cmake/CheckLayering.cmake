# The order of the engine's folders: a file may include headers of its own folder and of the
# folders before it, never of one after it. The program's folders (editor, shell) and the batch
# command (cli) sit above the whole engine; the plan window (editor) never uses the main window
# (shell), and the batch command never the main window. Run as a script: cmake -DSRC=<src folder> -P ...
cmake_minimum_required(VERSION 3.25)

set(engine platform geometry catalogue model cutting laying substructure offer)
set(program editor shell cli)

set(violations "")
# What each folder above the engine may not include.
set(forbidden_editor shell cli)
set(forbidden_shell cli)
set(forbidden_cli shell)
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
foreach(file IN LISTS files)
    string(REGEX MATCH "^[^/]+" folder "${file}")
    list(FIND engine "${folder}" rank)
    file(STRINGS "${SRC}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    if(rank EQUAL -1)
        # The program and the batch command may use every engine folder.
        foreach(line IN LISTS includes)
            string(REGEX MATCH "\"([a-z]+)/" ignored "${line}")
            if(CMAKE_MATCH_1 IN_LIST forbidden_${folder})
                list(APPEND violations "src/${file}: ${line}")
            endif()
        endforeach()
        continue()
    endif()
    foreach(line IN LISTS includes)
        string(REGEX MATCH "\"([a-z]+)/" ignored "${line}")
        set(used "${CMAKE_MATCH_1}")
        list(FIND engine "${used}" usedRank)
        if(usedRank GREATER rank OR (usedRank EQUAL -1 AND used IN_LIST program))
            list(APPEND violations "src/${file}: ${line}")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    list(JOIN engine " < " order)
    message(FATAL_ERROR "Includes against the order ${order} < program:\n  ${text}")
endif()
