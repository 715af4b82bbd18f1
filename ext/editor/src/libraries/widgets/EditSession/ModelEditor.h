#pragma once

#include "AbstractEditor.h"

#include <interface/Editor/WorkerView.h>

#include <functional>
#include <set>

namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline

// The head of an editor chain: the tool's worker in the editor controller.
// It owns the tool's session and lets the tool's two functions decide which
// clips the tool accepts. Destroying it removes the session.
class ModelEditor : public AbstractEditor, public Editor::WorkerView {
    Q_OBJECT
public:
    using Clips = std::set<const Timeline::Clip*>;
    using Accept = std::function<bool(const Clips&, const Timeline::Object*)>;
    using Filter = std::function<void(Clips&, const Timeline::Object*)>;

    ModelEditor(Accept accept, Filter filter);
    ~ModelEditor() override;

    const Editor::Object* session() const override;

    // The filter function's cut of the clips; an empty one keeps them all.
    void filterClips(Clips& clips) const override;
    // The accept function's answer; an empty one throws
    // std::bad_function_call.
    bool canAccept(const Clips& clips) const override;
    void onLoad() override;
    void onApply() override;
    void onReset() override;

signals:
    // Every change of the session: the signal is itself the session view's
    // change hook.
    void editorChanged(const Editor::Object* to, const Editor::Object* from);

private:
    void editorRemoved(const Editor::Object* session) override;
    const Timeline::Object* timeline() const;

    Accept accept_;
    Filter filter_;
};
