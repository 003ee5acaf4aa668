# Installing: the program folder goes to <prefix>/lib/zuno as one piece (the programs find each other,
# the library, MENDO.OBJ, the sounds and the help beside themselves), with links in <prefix>/bin, a
# desktop entry and an icon. An installed program folder is read-only for users, so each user's data
# files go to ~/.config/zuno (common/DataFolder.h).
#
#   cmake --install build --prefix ~/.local      # or /usr/local, ...
#   cpack --config build/CPackConfig.cmake -G DEB  # a Debian package installing into /usr

set(ZUNO_INSTALL_PROGRAM_DIR lib/zuno)

foreach(program zunorun zunoex)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${ZUNO_INSTALL_PROGRAM_DIR})
        # bin/<program> -> ../lib/zuno/<program>; /proc/self/exe resolves it to the program folder.
        set(link ${CMAKE_BINARY_DIR}/install-links/${program})
        file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
        file(CREATE_LINK ../${ZUNO_INSTALL_PROGRAM_DIR}/${program} ${link} SYMBOLIC)
        install(FILES ${link} DESTINATION bin)
    endif()
endforeach()
if(TARGET korval)
    install(TARGETS korval LIBRARY DESTINATION ${ZUNO_INSTALL_PROGRAM_DIR} NAMELINK_SKIP)
endif()
if(TARGET zuno_sound)
    install(TARGETS zuno_sound LIBRARY DESTINATION ${ZUNO_INSTALL_PROGRAM_DIR})
endif()
if(TARGET MENDO)
    # Fully static: there is no run path to rewrite.
    set_property(TARGET MENDO PROPERTY INSTALL_RPATH "")
    install(TARGETS MENDO RUNTIME DESTINATION ${ZUNO_INSTALL_PROGRAM_DIR})
endif()
foreach(file kinou.wav Drag.Wav zunorun.html)
    install(FILES ${ZUNO_PROGRAM_DIR}/${file} DESTINATION ${ZUNO_INSTALL_PROGRAM_DIR} OPTIONAL)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zunorun.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zunorun.svg DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME zuno)
set(CPACK_PACKAGE_VENDOR "Zuno")
set(CPACK_PACKAGE_CONTACT "Zuno developers <zuno@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Launcher panel with a palette of file tools (Japanese user interface)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opening folders, documents and help goes through xdg-open; the interface is Japanese.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, fonts-noto-cjk | fonts-ipafont-gothic | fonts-vlgothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, adwaita-icon-theme")
include(CPack)
