# The previews of the built-in transition presets and video effect presets,
# painted at build time by the engine itself and compiled into the resources
# under ":/transitions/" and ":/effects/". The painter is built from the
# effect and transition sources of this library, not from the library,
# whose resources it makes.
add_executable(preset_preview_painter ${CMAKE_CURRENT_LIST_DIR}/PreviewPainter.cpp ${TRANSITION_SOURCES}
  ${PAINTER_EFFECT_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/Effect/SettingsRequester.cpp)
target_include_directories(preset_preview_painter PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
target_link_libraries(preset_preview_painter PRIVATE interface media engine Qt5::Gui glog::glog)

set(PRESET_PREVIEW_DIR ${CMAKE_CURRENT_BINARY_DIR}/PresetPreviews)
add_custom_command(
  OUTPUT ${PRESET_PREVIEW_DIR}/qrc_preset_previews.cpp
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:preset_preview_painter>
    ${PRESET_PREVIEW_DIR}
  COMMAND Qt5::rcc --name preset_previews -o ${PRESET_PREVIEW_DIR}/qrc_preset_previews.cpp
    ${PRESET_PREVIEW_DIR}/preset_previews.qrc
  DEPENDS preset_preview_painter
  COMMENT "Painting the transition and effect previews")
set(PRESET_PREVIEW_RESOURCES ${PRESET_PREVIEW_DIR}/qrc_preset_previews.cpp)
