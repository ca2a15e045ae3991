# What `cmake --install` puts where, in three components:
#   Program  the programs
#   Data     the shipped sample data, where the program looks for it beside its own folder
#            (<prefix>/bin/../share/tarv/data) to fill a new user's data folder
#   Desktop  desktop entry, icon, MIME type of plan files and AppStream metadata
# Nothing here takes part in the build.
#
# A package runs update-mime-database and update-desktop-database after installing; for a
# local prefix that is outside the system's search path, set XDG_DATA_DIRS to include it.

include(GNUInstallDirs)

set(TARV_APP_ID de.tarv.Tarv)
set(_tarv_desktop "${PROJECT_SOURCE_DIR}/data/desktop")

foreach(_tarv_program tarv tarv-cli)
    if(TARGET ${_tarv_program})
        install(TARGETS ${_tarv_program} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
                COMPONENT Program)
    endif()
endforeach()

install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/catalogue" "${PROJECT_SOURCE_DIR}/data/images"
                  "${PROJECT_SOURCE_DIR}/data/modules" "${PROJECT_SOURCE_DIR}/data/patterns"
                  "${PROJECT_SOURCE_DIR}/data/plans" "${PROJECT_SOURCE_DIR}/data/help"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/tarv/data" COMPONENT Data)
install(FILES "${PROJECT_SOURCE_DIR}/data/Angebot.txt" "${PROJECT_SOURCE_DIR}/data/Meldungen.txt"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/tarv/data" COMPONENT Data)

install(FILES "${_tarv_desktop}/${TARV_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT Desktop)
install(FILES "${_tarv_desktop}/${TARV_APP_ID}.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" COMPONENT Desktop)
install(FILES "${_tarv_desktop}/${TARV_APP_ID}.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages" COMPONENT Desktop)
install(FILES "${_tarv_desktop}/${TARV_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT Desktop)
