# Installing: the program, its desktop entry, icons, manual pages (English and German), AppStream metadata and the
# guide with its pictures (cmake/Guide.cmake),
# where a Debian system looks for them (GNUInstallDirs below CMAKE_INSTALL_PREFIX; the package uses /usr).
# The program itself reads nothing at run time: its fonts are compiled in.
include(GNUInstallDirs)

# The name the desktop, the icon theme and AppStream know the program by.
set(VOLTARIKUM_APP_ID org.voltarikum.Voltarikum)
# Where the program is published: the metadata's homepage and the base of its screenshots' addresses.
set(VOLTARIKUM_HOMEPAGE "https://voltarikum.example.org" CACHE STRING "The address the program is published at")
# Where the package installs the guide: the manual pages and the desktop entry's action name it.
set(VOLTARIKUM_GUIDE_DIR /usr/${CMAKE_INSTALL_DATADIR}/doc/voltarikum)
set(VOLTARIKUM_GUIDE_PATH ${VOLTARIKUM_GUIDE_DIR}/Bedienung.html)
# The day PROJECT_VERSION was released: the manual pages, the AppStream release and the Debian changelog.
set(VOLTARIKUM_RELEASE_DATE 2026-12-25)

set(PACKAGING_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(PACKAGING_BINARY ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS voltarikum RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) drops the compilers' version notes as well, as Debian's own tools do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/voltarikum\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# Debian's files are compressed without a name or time stamp, so that the same source gives the same package.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(add_gzipped_file input output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "\"$0\" -9nc <\"$1\" >\"$2\"" ${GZIP_PROGRAM} ${input} ${output}
    DEPENDS ${input} VERBATIM)
endfunction()

# --- icon: the generator's magnet drawn by the program's canvas, in the sizes of the hicolor theme ---
add_executable(voltarikum_draw_icon tools/draw_icon.cpp)
target_link_libraries(voltarikum_draw_icon PRIVATE voltarikum_host_common)
set(ICON_DIR ${PACKAGING_BINARY}/icons)
set(ICON_FILES ${ICON_DIR}/hicolor/scalable/apps/${VOLTARIKUM_APP_ID}.svg)
foreach(size 16 32 48 64 128 256)
  list(APPEND ICON_FILES ${ICON_DIR}/hicolor/${size}x${size}/apps/${VOLTARIKUM_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${ICON_FILES}
  COMMAND voltarikum_draw_icon ${ICON_DIR} ${VOLTARIKUM_APP_ID}
  DEPENDS voltarikum_draw_icon
  COMMENT "Drawing the icon")

# --- manual pages, desktop entry, AppStream metadata ---
configure_file(${PACKAGING_SOURCE}/man/voltarikum.1.in ${PACKAGING_BINARY}/man/voltarikum.1 @ONLY)
configure_file(${PACKAGING_SOURCE}/man/voltarikum.de.1.in ${PACKAGING_BINARY}/man/de/voltarikum.1 @ONLY)
add_gzipped_file(${PACKAGING_BINARY}/man/voltarikum.1 ${PACKAGING_BINARY}/man/voltarikum.1.gz)
add_gzipped_file(${PACKAGING_BINARY}/man/de/voltarikum.1 ${PACKAGING_BINARY}/man/de/voltarikum.1.gz)
configure_file(${PACKAGING_SOURCE}/voltarikum.desktop.in ${PACKAGING_BINARY}/${VOLTARIKUM_APP_ID}.desktop @ONLY)
configure_file(${PACKAGING_SOURCE}/metainfo.xml.in ${PACKAGING_BINARY}/${VOLTARIKUM_APP_ID}.metainfo.xml @ONLY)

add_custom_target(voltarikum_install_data ALL
  DEPENDS ${ICON_FILES} ${PACKAGING_BINARY}/man/voltarikum.1.gz ${PACKAGING_BINARY}/man/de/voltarikum.1.gz)

install(DIRECTORY ${ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PACKAGING_BINARY}/man/voltarikum.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PACKAGING_BINARY}/man/de/voltarikum.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES ${PACKAGING_BINARY}/${VOLTARIKUM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_BINARY}/${VOLTARIKUM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${GUIDE_HTML} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/voltarikum)
install(DIRECTORY ${GUIDE_DIR}/images DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/voltarikum)
# Registered with doc-base, so that documentation browsers list the guide.
configure_file(${PACKAGING_SOURCE}/doc-base.in ${PACKAGING_BINARY}/doc-base @ONLY)
install(FILES ${PACKAGING_BINARY}/doc-base DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base RENAME voltarikum.voltarikum)
# A double-click on a lesson (NAME.stunde) opens it in the window: the desktop entry takes the file.
install(FILES ${PACKAGING_SOURCE}/stunde-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${VOLTARIKUM_APP_ID}.xml)
