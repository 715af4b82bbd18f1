#include "AbstractSceneEffectTool.h"

#include <interface/Composition/Object.h>
#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/Effect/Object.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>

#include <utility>
#include <vector>

AbstractSceneEffectTool::AbstractSceneEffectTool(const std::set<std::string>& ids, QWidget* parent)
    : AbstractSceneTool(parent), ids_(ids) {}

AbstractSceneEffectTool::~AbstractSceneEffectTool() = default;

const Effect::Object* AbstractSceneEffectTool::getCurrentEffect() const {
    const Timeline::Clip* clip = currentClip();
    if (!clip)
        return nullptr;
    for (const Effect::Object* effect : clip->effects)
        if (ids_.count(effect->id) != 0)
            return effect;
    return nullptr;
}

bool AbstractSceneEffectTool::isApplied() const { return getCurrentEffect() != nullptr; }

bool AbstractSceneEffectTool::canAccept(const std::set<const Timeline::Clip*>& clips) const {
    const Editor::Object* session = editor();
    if (!session || !session->timeline || clips.size() != 1)
        return false;
    const Timeline::Clip* clip = *clips.begin();
    if (std::as_const(session->timeline->clips).count(clip) == 0 || clip->type != Timeline::Clip::Video)
        return false;
    return clip->file && clip->file->composition && clip->file->composition->video;
}

void AbstractSceneEffectTool::clear() {
    const Timeline::Clip* clip = currentClip();
    const Editor::Object* session = editor();
    if (!clip || !session->engine)
        return;
    std::vector<const Effect::Object*> removed;
    for (const Effect::Object* effect : clip->effects)
        if (ids_.count(effect->id) != 0)
            removed.push_back(effect);
    if (removed.empty())
        return;
    auto chain = session->engine->agent(session)->clipChange(clip);
    for (const Effect::Object* effect : removed)
        chain->removeEffect(effect);
}
