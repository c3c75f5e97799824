# Installation in the file-system layout desktops expect, and the Debian package made from it with
# `cpack -G DEB` (tools/package.sh): programs in bin, the read-only program data in share/morvane,
# the desktop entry, icon and AppStream metadata where desktops and software centres look, and the
# licences of the shipped data in the package's copyright file.
include(GNUInstallDirs)

set(MORVANE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/morvane)
install(TARGETS morvane morvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The icon stays in the data folder too: the window finds it there when the icon theme has none.
install(DIRECTORY data/ DESTINATION ${MORVANE_INSTALL_DATADIR} PATTERN morvane.desktop EXCLUDE)
install(FILES data/morvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/morvane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(packaging/app.morvane.Morvane.metainfo.xml
    ${CMAKE_BINARY_DIR}/packaging/app.morvane.Morvane.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/app.morvane.Morvane.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The copyright file: the program's own notice, then every licence text shipped with the data
# (data/*-LICENSE.txt, or data/licenses/), each as a stand-alone licence paragraph.
file(GLOB MORVANE_LICENCE_FILES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/data/*-LICENSE.txt ${CMAKE_SOURCE_DIR}/data/licenses/*)
list(SORT MORVANE_LICENCE_FILES)
file(READ packaging/copyright.in MORVANE_COPYRIGHT)
foreach(licence_file IN LISTS MORVANE_LICENCE_FILES)
    file(RELATIVE_PATH shipped ${CMAKE_SOURCE_DIR}/data ${licence_file})
    file(READ ${licence_file} licence_text)
    string(STRIP "${licence_text}" licence_text)
    # Paragraph lines are indented by one space; an empty line is written as " .".
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" licence_text "${licence_text}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" licence_text "${licence_text}")
    string(REPLACE "\n" "\n " licence_text "${licence_text}")
    # Named as the Files paragraphs of copyright.in name it: WordNet's by name, any other by its file.
    string(FIND "${licence_text}" "WordNet Release" wordnet)
    if(wordnet GREATER_EQUAL 0)
        set(licence_name WordNet)
    else()
        get_filename_component(licence_name ${licence_file} NAME_WE)
    endif()
    string(APPEND MORVANE_COPYRIGHT
        "\nLicense: ${licence_name}\n The text of /usr/share/morvane/${shipped}:\n .\n ${licence_text}\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/packaging/copyright "${MORVANE_COPYRIGHT}")
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morvane)

set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VENDOR "The Morvane developers")
set(CPACK_PACKAGE_CONTACT "The Morvane developers <support@morvane.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turn a folder of plain-text articles into a static web site")
set(CPACK_PACKAGE_DESCRIPTION
    "Morvane builds a complete static mini site on one topic from a folder of plain-text articles, \
with a window that leads through three steps and a command-line tool, morvane-cli. Sites are built \
into the user's own data folder (~/.local/share/morvane/output) or a folder the user chooses.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://morvane.app/")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's icon is an SVG: Qt reads it through the image plugin of libqt6svg6. libcurl and the
# language model's reader are loaded when first needed, so the shared-library scan does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, libcurl4, libsphinxbase3")
# Captions through yt-dlp; the language model of the rewriting's fit check.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "yt-dlp, pocketsphinx-en-us")
include(CPack)
