# Outside the cutting library and its tests, code includes only the library's one header,
# cutting/CutOptimization.h. Run as a script: cmake -DROOT=<source tree> -P ...
cmake_minimum_required(VERSION 3.25)

set(violations "")
set(users 0)
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp"
     "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp" "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp"
     "${ROOT}/fuzz/*.h" "${ROOT}/fuzz/*.cpp" "${ROOT}/tools/*.h" "${ROOT}/tools/*.cpp")
foreach(file IN LISTS files)
    if(file MATCHES "^(src|tests)/cutting/")
        continue()
    endif()
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"cutting/")
    foreach(line IN LISTS includes)
        if(line MATCHES "\"cutting/CutOptimization\\.h\"")
            math(EXPR users "${users} + 1")
        else()
            list(APPEND violations "${file}: ${line}")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR
            "Includes of the cutting library's inside; use cutting/CutOptimization.h:\n  ${text}")
endif()
# Guards the check itself: the offer, the batch command and the benchmark use the library.
if(users LESS 3)
    message(FATAL_ERROR "only ${users} files include cutting/CutOptimization.h: the check looks "
                        "in the wrong place")
endif()
