# Runs the layering check on the real source tree (must pass) and on a small tree with includes
# against the order of the folders and of the libraries in editor/ (must fail and name exactly
# those files).
# -DCHECK=<CheckLayering.cmake> -DSRC=<src folder> -DWORK=<scratch folder>

execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${SRC} -P ${CHECK}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the source tree fails its own layering check:\n${err}")
endif()

file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/model/Fine.cpp" "#include \"geometry/GPCUtils.h\"\n#include \"model/Shapes.h\"\n")
file(WRITE "${WORK}/model/Wrong.cpp" "#include \"catalogue/Products.h\"\n#include \"laying/Patterns.h\"\n")
file(WRITE "${WORK}/cli/Anything.cpp" "#include \"offer/EngineContext.h\"\n")
# The libraries of editor/: painter < editing < window; the batch command uses the painter only.
file(WRITE "${WORK}/editor/Libraries.cmake"
     "set(TARV_PLAN_PAINTER_FILES Paint.h PaintFine.cpp PaintWrong.cpp)\n"
     "set(TARV_PLAN_EDITING_FILES Edit.h EditFine.cpp EditWrong.cpp)\n")
set(editorFiles
    "editor/PaintFine.cpp:editor/Paint.h model/Shapes.h"
    "editor/PaintWrong.cpp:editor/Edit.h"
    "editor/EditFine.cpp:editor/Paint.h editor/Edit.h offer/EngineContext.h"
    "editor/EditWrong.cpp:editor/Window.h"
    "editor/WindowFine.cpp:editor/Window.h editor/Edit.h editor/Paint.h"
    "cli/PaintUse.cpp:editor/Paint.h"
    "cli/WindowUse.cpp:editor/Window.h"
    "cli/EditUse.cpp:editor/Edit.h")
foreach(entry IN LISTS editorFiles)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 file)
    list(GET parts 1 headers)
    string(REPLACE " " ";" headers "${headers}")
    set(text "")
    foreach(header IN LISTS headers)
        string(APPEND text "#include \"${header}\"\n")
    endforeach()
    file(WRITE "${WORK}/${file}" "${text}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK} -P ${CHECK}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
    message(FATAL_ERROR "includes against the order passed the check")
endif()
foreach(name src/model/Wrong.cpp src/editor/PaintWrong.cpp src/editor/EditWrong.cpp
             src/cli/WindowUse.cpp src/cli/EditUse.cpp)
    string(FIND "${err}" "${name}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "the check passed ${name}:\n${err}")
    endif()
endforeach()
foreach(name Fine.cpp Anything.cpp PaintUse.cpp)
    string(FIND "${err}" "${name}" found)
    if(NOT found EQUAL -1)
        message(FATAL_ERROR "the check refused ${name}:\n${err}")
    endif()
endforeach()
