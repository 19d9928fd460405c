# Installed as Debian's games are: the data in share/games/glintrow, the executable in
# lib/games/glintrow, and a launcher in games that starts it from the data folder, because the
# game finds Resources in its working directory.
set(GLINTROW_INSTALL_GAMESDIR games
    CACHE STRING "Where the launcher goes, relative to the prefix")
set(GLINTROW_INSTALL_LIBDIR lib/games/glintrow
    CACHE STRING "Where the executable goes, relative to the prefix")
set(GLINTROW_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/glintrow
    CACHE STRING "Where the Resources folder goes, relative to the prefix")

# The launcher finds both folders relative to itself, so a copy of the installed tree runs too.
file(RELATIVE_PATH LAUNCHER_TO_DATA /${GLINTROW_INSTALL_GAMESDIR} /${GLINTROW_INSTALL_DATADIR})
file(RELATIVE_PATH LAUNCHER_TO_GAME /${GLINTROW_INSTALL_GAMESDIR} /${GLINTROW_INSTALL_LIBDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/glintrow.in ${CMAKE_BINARY_DIR}/launcher/glintrow @ONLY)

install(TARGETS glintrow RUNTIME DESTINATION ${GLINTROW_INSTALL_LIBDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/glintrow DESTINATION ${GLINTROW_INSTALL_GAMESDIR})

# The font is not copied: the installed Resources link to the file of the font's own package.
install(DIRECTORY ${CMAKE_BINARY_DIR}/Resources DESTINATION ${GLINTROW_INSTALL_DATADIR}
        PATTERN .generated EXCLUDE
        PATTERN SIPLDB__.TTF EXCLUDE)
install(CODE "
    set(resources \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GLINTROW_INSTALL_DATADIR}/Resources\")
    message(STATUS \"Linking: \${resources}/SIPLDB__.TTF -> ${GLINTROW_FONT}\")
    file(CREATE_LINK ${GLINTROW_FONT} \"\${resources}/SIPLDB__.TTF\" SYMBOLIC)
")

# Desktop integration: the menu entry, the icon theme, the software-centre record, the manual.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/glintrow.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        PATTERN .generated EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/studio.ombrel.glintrow.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/glintrow.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
