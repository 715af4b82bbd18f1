#include "ToolTable.h"

#include <view/ClipEditors/AudioEffectsControlEditor.h>
#include <view/ClipEditors/BeatDetectionControlEditor.h>
#include <view/ClipEditors/ColorControlEditor.h>
#include <view/ClipEditors/EqualizerControlEditor.h>
#include <view/ClipEditors/NoiseRemovalControlEditor.h>
#include <view/ClipEditors/SlowMotionControlEditor.h>
#include <view/ClipEditors/StabilizeControlEditor.h>
#include <view/SceneEditors/AnimationControlEditor.h>
#include <view/SceneEditors/CensorControlEditor.h>
#include <view/SceneEditors/ChromaKeyControlEditor.h>
#include <view/SceneEditors/CropControlEditor.h>
#include <view/SceneEditors/ZoomControlEditor.h>
#include <view/Tools/GeneralSettingsEditor.h>

#include <stdexcept>

namespace {

template <class Panel>
ToolTable::Entry made(Tool value) {
    return {value, [](QWidget* parent) -> ToolPanel* { return new Panel(parent); }};
}

}  // namespace

ToolTable ToolTable::standard() {
    ToolTable table;
    table.set("generalV", {Tool::GeneralVideo, [](QWidget* parent) -> ToolPanel* {
                               return new GeneralSettingsEditor(GeneralSettingsEditor::Video, parent);
                           }});
    table.set("generalA", {Tool::GeneralAudio, [](QWidget* parent) -> ToolPanel* {
                               return new GeneralSettingsEditor(GeneralSettingsEditor::Audio, parent);
                           }});
    table.set("color", made<ColorControlEditor>(Tool::Color));
    table.set("cropNrotate", made<CropControlEditor>(Tool::CropAndRotate));
    table.set("chromaKey", made<ChromaKeyControlEditor>(Tool::ChromaKey));
    table.set("slowmotion", made<SlowMotionControlEditor>(Tool::SlowMotion));
    table.set("stabilization", made<StabilizeControlEditor>(Tool::Stabilization));
    table.set("equalizer", made<EqualizerControlEditor>(Tool::Equalizer));
    table.set("audioEffects", made<AudioEffectsControlEditor>(Tool::AudioEffects));
    table.set("noiseRemoval", made<NoiseRemovalControlEditor>(Tool::NoiseRemoval));
    table.set("beatDetection", made<BeatDetectionControlEditor>(Tool::BeatDetection));
    table.set("panNzoom", made<ZoomControlEditor>(Tool::PanAndZoom));
    table.set("animation", made<AnimationControlEditor>(Tool::Animation));
    // The toolset runs this one before the others and hands the panel back
    // for the id.
    table.set("highlightconceal", made<CensorControlEditor>(Tool::HighlightConceal));
    return table;
}

void ToolTable::set(const QString& id, Entry entry) { entries_.insert_or_assign(id, std::move(entry)); }

const ToolTable::Entry& ToolTable::entry(const QString& id) const {
    auto found = entries_.find(id);
    if (found == entries_.end())
        throw std::out_of_range("No tool panel factory for the tool id " + id.toStdString());
    return found->second;
}
