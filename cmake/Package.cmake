# The Debian package: `cmake --build --preset release --target package` makes
# build/release/voltarikum_<version>_amd64.deb from what cmake/Install.cmake installs, below /usr.
set(PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/voltarikum)
# The maintainer signs the changelog and is the copyright file's contact.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Voltarikum developers <voltarikum@example.org>")

# A licence text as the body of a machine-readable copyright file's field: every line indented by one blank,
# empty lines as " .". With a third argument, the text starts where that string first occurs.
function(dep5_text file variable)
  file(READ ${file} text)
  if(ARGC GREATER 2)
    string(FIND "${text}" "${ARGV2}" start)
    string(SUBSTRING "${text}" ${start} -1 text)
  endif()
  string(STRIP "${text}" text)
  string(REPLACE "\n" "\n " text "\n${text}\n")
  # Each pass marks every other line of a run of empty ones.
  foreach(pass 1 2)
    string(REGEX REPLACE "\n [ \t]*\n" "\n .\n" text "${text}")
  endforeach()
  string(STRIP "${text}" text)
  set(${variable} "\n ${text}" PARENT_SCOPE)
endfunction()

set(FONT_LICENCES ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/fonts)
dep5_text(${CMAKE_CURRENT_SOURCE_DIR}/LICENSE EXPAT_TEXT "Permission")
dep5_text(${FONT_LICENCES}/LICENSE-adobe-75dpi.txt ADOBE_TEXT)
dep5_text(${FONT_LICENCES}/LICENSE-misc-fixed.txt MISC_FIXED_TEXT)
dep5_text(${FONT_LICENCES}/LICENSE-terminus.txt OFL_TEXT)
configure_file(${PACKAGING_SOURCE}/copyright.in ${PACKAGING_BINARY}/copyright @ONLY)

# The Debian changelog's date is the release day's in the form of RFC 5322.
execute_process(COMMAND date -u -R -d "${VOLTARIKUM_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE VOLTARIKUM_RELEASE_DATE_RFC OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PACKAGING_SOURCE}/changelog.in ${PACKAGING_BINARY}/changelog @ONLY)
add_gzipped_file(${PACKAGING_BINARY}/changelog ${PACKAGING_BINARY}/changelog.gz)
add_custom_target(voltarikum_package_data ALL DEPENDS ${PACKAGING_BINARY}/changelog.gz)

install(FILES ${PACKAGING_BINARY}/copyright DESTINATION ${PACKAGE_DOC_DIR})
# The program's developers package it themselves, so it is a native package: its changelog is changelog.gz.
install(FILES ${PACKAGING_BINARY}/changelog.gz DESTINATION ${PACKAGE_DOC_DIR})
install(FILES ${PACKAGING_SOURCE}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME voltarikum)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voltarikum)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VOLTARIKUM_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop entry's action "Anleitung" opens the guide with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/PackagePermissions.cmake)
file(READ ${PACKAGING_SOURCE}/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
include(CPack)
