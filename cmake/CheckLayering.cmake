# The order of the engine's folders: a file may include headers of its own folder and of the
# folders before it, never of one after it. The program's folders (editor, shell) and the batch
# command (cli) sit above the whole engine; the plan window (editor) never uses the main window
# (shell), and the batch command never the main window.
#
# editor/ holds three libraries in their own order: the plan painter < plan editing < the plan
# window (tarv_editor, with widgets). A file of one may include the editor headers of its own
# library and of those before it; the batch command only the painter's, so it never reaches a
# widget. The painter's and the editing files are listed in editor/Libraries.cmake, which the
# build of editor/ reads as well; every other file of editor/ is the window's.
#
# Run as a script: cmake -DSRC=<src folder> -P ...
cmake_minimum_required(VERSION 3.25)

set(engine platform geometry catalogue model cutting laying substructure offer)
set(program editor shell cli)

set(violations "")
# What each folder above the engine may not include.
set(forbidden_editor shell cli)
set(forbidden_shell cli)
set(forbidden_cli shell)

set(TARV_PLAN_PAINTER_FILES "")
set(TARV_PLAN_EDITING_FILES "")
include("${SRC}/editor/Libraries.cmake" OPTIONAL)
set(editorLibraries "the plan painter" "plan editing" "the plan window")

# The rank of an editor/ file among the libraries of editor/ (0 painter, 1 editing, 2 window).
function(editor_rank name out)
    if(name IN_LIST TARV_PLAN_PAINTER_FILES)
        set(${out} 0 PARENT_SCOPE)
    elseif(name IN_LIST TARV_PLAN_EDITING_FILES)
        set(${out} 1 PARENT_SCOPE)
    else()
        set(${out} 2 PARENT_SCOPE)
    endif()
endfunction()

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
foreach(file IN LISTS files)
    string(REGEX MATCH "^[^/]+" folder "${file}")
    list(FIND engine "${folder}" rank)
    file(STRINGS "${SRC}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    if(rank EQUAL -1)
        # The editor headers a file may include: up to its own library in editor/, the
        # painter's from the batch command, any from the main window.
        set(editorRank 2)
        if(folder STREQUAL "editor")
            string(REGEX REPLACE "^editor/" "" name "${file}")
            editor_rank("${name}" editorRank)
        elseif(folder STREQUAL "cli")
            set(editorRank 0)
        endif()
        # The program and the batch command may use every engine folder.
        foreach(line IN LISTS includes)
            string(REGEX MATCH "\"([a-z]+)/([^\"]*)\"" ignored "${line}")
            set(used "${CMAKE_MATCH_1}")
            set(header "${CMAKE_MATCH_2}")
            if(used IN_LIST forbidden_${folder})
                list(APPEND violations "src/${file}: ${line}")
            elseif(used STREQUAL "editor")
                editor_rank("${header}" usedRank)
                if(usedRank GREATER editorRank)
                    list(GET editorLibraries ${usedRank} library)
                    list(APPEND violations "src/${file}: ${line} (a header of ${library})")
                endif()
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
    message(FATAL_ERROR "Includes against the order ${order} < program, and in editor/ "
                        "plan painter < plan editing < plan window (cli: the painter only):\n"
                        "  ${text}")
endif()
