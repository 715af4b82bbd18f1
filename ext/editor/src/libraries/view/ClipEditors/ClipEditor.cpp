#include "view/ClipEditors/ClipEditor.h"

#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Object.h>

namespace {

AbstractTimelineTool::ClipFilter keepClipsOf(Timeline::Clip::ClipType type) {
    return [type](std::set<const Timeline::Clip*>& clips, const Timeline::Object*) {
        for (auto it = clips.begin(); it != clips.end();)
            it = (*it)->type == type && (*it)->file ? std::next(it) : clips.erase(it);
    };
}

}  // namespace

ClipEditor::ClipEditor(QWidget* parent, Timeline::Clip::ClipType type, const std::string& agent)
    : AbstractTimelineTool(parent, keepClipsOf(type), AbstractTimelineTool::AlwaysActive),
      edits_(agent) {}

ClipEditor::~ClipEditor() = default;

bool ClipEditor::canAccept(const Clips& clips) const { return !clips.empty(); }

ClipEditor::Clips ClipEditor::clips() const { return editor() ? editor()->clips : Clips{}; }

const Timeline::Object* ClipEditor::timeline() const { return editor() ? editor()->timeline : nullptr; }

const Timeline::Clip* ClipEditor::currentClip() const {
    const Editor::Object* session = editor();
    if (!session || session->clips.empty() || !session->timeline)
        return nullptr;
    const Timeline::Clip* first = *session->clips.begin();
    return session->timeline->clips.count(first) ? first : nullptr;
}

bool ClipEditor::anyEffect(const ClipEdits::Match& match) const { return shownEffect(match) != nullptr; }

const Effect::Object* ClipEditor::shownEffect(const ClipEdits::Match& match) const {
    if (const Effect::Object* own = ClipEdits::findEffect(currentClip(), match))
        return own;
    for (const Timeline::Clip* clip : clips())
        if (const Effect::Object* effect = ClipEdits::findEffect(clip, match))
            return effect;
    return nullptr;
}

void ClipEditor::requestApply() {
    const Editor::Object* session = editor();
    if (session && session->engine)
        session->engine->scheduleApply(session);
}
