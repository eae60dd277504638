# The German guide, docs/Bedienung.md, as one HTML page with the pictures it shows (cmake/guide_html.py, with
# Debian's cmark-gfm): GUIDE_DIR holds Bedienung.html and images/. The package installs it (cmake/Install.cmake),
# and the web page ships it beside itself.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(CMARK_GFM cmark-gfm REQUIRED)
set(GUIDE_DIR ${CMAKE_BINARY_DIR}/guide)
set(GUIDE_HTML ${GUIDE_DIR}/Bedienung.html)
file(GLOB GUIDE_PICTURES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/docs/images/*.png)
add_custom_command(OUTPUT ${GUIDE_HTML}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/cmake/guide_html.py ${CMARK_GFM}
          ${CMAKE_CURRENT_SOURCE_DIR}/docs/Bedienung.md ${GUIDE_DIR}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/guide_html.py ${CMAKE_CURRENT_SOURCE_DIR}/docs/Bedienung.md ${GUIDE_PICTURES}
  COMMENT "Rendering the guide")
add_custom_target(voltarikum_guide ALL DEPENDS ${GUIDE_HTML})
