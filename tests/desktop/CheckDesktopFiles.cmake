# Checks the desktop integration files in data/desktop, one MODE at a time:
#   entry     desktop-file-validate, and the entry names the program, icon and plan MIME type
#   metainfo  appstreamcli validate (offline), and id, launchable, icon, media type, release
#   mime      well-formed, and update-mime-database maps *.pln to the plan type above the
#             other type of that extension
#   icon      well-formed, self-contained, 48 x 48 view box, renders at 16, 48 and 256 px
#   install   the Desktop and Data components land where desktops and the program look, and
#             the installed metadata finds its desktop entry
# Arguments: ID, DESKTOP (the folder), VERSION (of the project), WORK (scratch folder),
# BUILD and DATADIR (install only).
cmake_minimum_required(VERSION 3.25)

# expect(MESSAGE CONDITION...): fails with MESSAGE unless the condition holds.
function(expect message)
    if(NOT (${ARGN}))
        message(FATAL_ERROR "${message}")
    endif()
endfunction()

# need_tool(VAR NAME PACKAGE): the path of a tool scripts/setup.sh installs.
function(need_tool var name package)
    find_program(${var} ${name})
    expect("${name} not found: install the Debian package ${package} (scripts/setup.sh does)"
           ${var})
    set(${var} "${${var}}" PARENT_SCOPE)
endfunction()

# run(OUT COMMAND...): runs the command, fails unless it succeeds; OUT gets its output and
# its error output together.
function(run out)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    string(REPLACE ";" " " command "${ARGN}")
    expect("${command} failed (${rc}):\n${output}" rc EQUAL 0)
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

# The one value of KEY in the [Desktop Entry] group of the desktop file text.
function(desktop_value out text key)
    string(REGEX MATCH "\n${key}=([^\n]*)" line "\n${text}")
    expect("the desktop entry has no ${key}" line)
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# The MIME type the shared-mime-info package declares.
function(plan_mime_type out)
    file(READ "${DESKTOP}/${ID}.xml" xml)
    string(REGEX MATCHALL "<mime-type type=\"[^\"]+\"" types "${xml}")
    list(LENGTH types count)
    expect("${ID}.xml should declare one MIME type, not ${count}" count EQUAL 1)
    string(REGEX MATCH "type=\"([^\"]+)\"" ignored "${types}")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# Width and height of a PNG file from its header.
function(png_size file width height)
    file(READ "${file}" header LIMIT 24 HEX)
    expect("${file} is no PNG" header MATCHES "^89504e470d0a1a0a")
    string(SUBSTRING "${header}" 32 8 w)
    string(SUBSTRING "${header}" 40 8 h)
    math(EXPR w "0x${w}")
    math(EXPR h "0x${h}")
    set(${width} ${w} PARENT_SCOPE)
    set(${height} ${h} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

if(MODE STREQUAL "entry")
    need_tool(validate desktop-file-validate desktop-file-utils)
    set(entry "${DESKTOP}/${ID}.desktop")
    # Warnings and hints count: a clean entry prints nothing.
    run(output "${validate}" "${entry}")
    string(LENGTH "${output}" length)
    expect("desktop-file-validate complains:\n${output}" length EQUAL 0)

    file(READ "${entry}" text)
    plan_mime_type(type)
    desktop_value(exec "${text}" Exec)
    expect("Exec=${exec} should start tarv with the file to open" exec STREQUAL "tarv %f")
    desktop_value(icon "${text}" Icon)
    expect("Icon=${icon} should be the icon installed as ${ID}" icon STREQUAL ID)
    desktop_value(mime "${text}" MimeType)
    expect("MimeType=${mime} lacks the plan type ${type}" type IN_LIST mime)

elseif(MODE STREQUAL "metainfo")
    need_tool(appstreamcli appstreamcli appstream)
    set(metainfo "${DESKTOP}/${ID}.metainfo.xml")
    run(output "${appstreamcli}" validate --no-net "${metainfo}")
    expect("appstreamcli warns:\n${output}" NOT output MATCHES "(^|\n) *[EW]: ")

    file(READ "${metainfo}" xml)
    plan_mime_type(type)
    foreach(element "<id>${ID}</id>"
                    "<launchable type=\"desktop-id\">${ID}.desktop</launchable>"
                    "<icon type=\"stock\">${ID}</icon>"
                    "<mediatype>${type}</mediatype>"
                    "<binary>tarv</binary>"
                    "<content_rating type=\"oars-1.1\""
                    "<release version=\"${VERSION}\"")
        string(FIND "${xml}" "${element}" at)
        expect("${ID}.metainfo.xml lacks ${element}" at GREATER -1)
    endforeach()

elseif(MODE STREQUAL "mime")
    need_tool(xmllint xmllint libxml2-utils)
    need_tool(update update-mime-database shared-mime-info)
    set(package "${DESKTOP}/${ID}.xml")
    run(output "${xmllint}" --noout "${package}")
    # The database of this package beside the system's own package, where another type
    # claims the same extension: the plan type has to come first.
    file(COPY "${package}" DESTINATION "${WORK}/mime/packages")
    set(system /usr/share/mime/packages/freedesktop.org.xml)
    if(EXISTS "${system}")
        file(COPY "${system}" DESTINATION "${WORK}/mime/packages")
    endif()
    run(output "${update}" "${WORK}/mime")
    expect("update-mime-database complains:\n${output}" NOT output MATCHES "[Ww]arning|[Ee]rror")
    plan_mime_type(type)
    # Lines of globs2 are "weight:type:glob"; an equal weight leaves the choice to chance.
    file(STRINGS "${WORK}/mime/globs2" globs REGEX ":\\*\\.pln$")
    set(ours -1)
    set(others -1)
    foreach(line IN LISTS globs)
        string(REGEX MATCH "^([0-9]+):([^:]+):" ignored "${line}")
        if(CMAKE_MATCH_2 STREQUAL type)
            set(ours ${CMAKE_MATCH_1})
        elseif(CMAKE_MATCH_1 GREATER others)
            set(others ${CMAKE_MATCH_1})
        endif()
    endforeach()
    expect("*.pln should map to ${type} above any other type, globs2 has: ${globs}"
           ours GREATER others)
    file(STRINGS "${WORK}/mime/types" types)
    expect("the database lacks ${type}" type IN_LIST types)

elseif(MODE STREQUAL "icon")
    need_tool(xmllint xmllint libxml2-utils)
    need_tool(rsvg rsvg-convert librsvg2-bin)
    set(icon "${DESKTOP}/${ID}.svg")
    run(output "${xmllint}" --noout "${icon}")
    file(READ "${icon}" svg)
    expect("the icon should have a square 48 x 48 view box" svg MATCHES "viewBox=\"0 0 48 48\"")
    # Text renders with whatever font the desktop has; files beside it are not installed.
    expect("the icon should hold no text" NOT svg MATCHES "<text")
    expect("the icon should refer to nothing outside itself"
           NOT svg MATCHES "<image|href=\"[^#]")
    foreach(size 16 48 256)
        run(output "${rsvg}" -w ${size} -h ${size} -o "${WORK}/icon${size}.png" "${icon}")
        png_size("${WORK}/icon${size}.png" w h)
        expect("icon at ${size} px came out ${w} x ${h}" w EQUAL size AND h EQUAL size)
    endforeach()

elseif(MODE STREQUAL "install")
    set(prefix "${WORK}/prefix")
    foreach(component Desktop Data)
        run(output "${CMAKE_COMMAND}" --install "${BUILD}" --component ${component}
            --prefix "${prefix}")
    endforeach()
    set(share "${prefix}/${DATADIR}")
    foreach(file "applications/${ID}.desktop" "icons/hicolor/scalable/apps/${ID}.svg"
                 "mime/packages/${ID}.xml" "metainfo/${ID}.metainfo.xml"
                 "tarv/data/catalogue/TERRASSE.DAT" "tarv/data/plans/Beispielterrasse.pln"
                 "tarv/data/Angebot.txt")
        expect("install did not put ${share}/${file}" EXISTS "${share}/${file}")
    endforeach()
    # The desktop folder itself is not sample data.
    expect("the desktop files were installed into the sample data"
           NOT EXISTS "${share}/tarv/data/desktop")
    # The installed metadata finds its desktop entry.
    need_tool(appstreamcli appstreamcli appstream)
    run(output "${appstreamcli}" validate-tree --no-net "${prefix}")
    expect("appstreamcli warns about the installed tree:\n${output}"
           NOT output MATCHES "(^|\n) *[EW]: ")

else()
    message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
