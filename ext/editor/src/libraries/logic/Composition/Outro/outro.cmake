# The outro picture of the program's own look and feel, painted at build
# time and compiled into the resources under ":/BrandingOutro/Default/".
add_executable(outro_painter ${CMAKE_CURRENT_LIST_DIR}/OutroPainter.cpp)
target_link_libraries(outro_painter PRIVATE Qt5::Gui)

set(OUTRO_DIR ${CMAKE_CURRENT_BINARY_DIR}/BrandingOutro)
add_custom_command(
  OUTPUT ${OUTRO_DIR}/Default/outro.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OUTRO_DIR}/Default
  COMMAND outro_painter ${OUTRO_DIR}/Default/outro.png
  DEPENDS outro_painter
  COMMENT "Painting the outro picture")
# Written only when it changes, so that a new configure rebuilds nothing.
file(CONFIGURE OUTPUT ${OUTRO_DIR}/branding_outro.qrc
  CONTENT "<RCC><qresource prefix=\"/BrandingOutro\"><file alias=\"Default/outro.png\">Default/outro.png</file></qresource></RCC>\n")
set_source_files_properties(${OUTRO_DIR}/branding_outro.qrc PROPERTIES OBJECT_DEPENDS ${OUTRO_DIR}/Default/outro.png)
qt5_add_resources(OUTRO_RESOURCES ${OUTRO_DIR}/branding_outro.qrc)
