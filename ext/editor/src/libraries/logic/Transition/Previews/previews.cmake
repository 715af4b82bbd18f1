# The previews of the built-in transition presets, painted at build time by
# the engine itself and compiled into the resources under ":/transitions/".
# The painter is built from the transition sources of this library (and the
# effects' sample picture), not from the library, whose resources it makes.
add_executable(transition_preview_painter ${CMAKE_CURRENT_LIST_DIR}/PreviewPainter.cpp ${TRANSITION_SOURCES}
  ${CMAKE_CURRENT_SOURCE_DIR}/Effect/PresetPreview.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Effect/SettingsRequester.cpp)
target_include_directories(transition_preview_painter PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
target_link_libraries(transition_preview_painter PRIVATE interface media engine Qt5::Gui glog::glog)

set(TRANSITION_PREVIEW_DIR ${CMAKE_CURRENT_BINARY_DIR}/TransitionPreviews)
add_custom_command(
  OUTPUT ${TRANSITION_PREVIEW_DIR}/transition_previews.cpp
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:transition_preview_painter>
    ${TRANSITION_PREVIEW_DIR}
  COMMAND Qt5::rcc --name transition_previews -o ${TRANSITION_PREVIEW_DIR}/transition_previews.cpp
    ${TRANSITION_PREVIEW_DIR}/transition_previews.qrc
  DEPENDS transition_preview_painter
  COMMENT "Painting the transition previews")
set(TRANSITION_PREVIEW_RESOURCES ${TRANSITION_PREVIEW_DIR}/transition_previews.cpp)
