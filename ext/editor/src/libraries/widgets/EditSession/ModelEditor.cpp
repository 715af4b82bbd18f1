#include "ModelEditor.h"

ModelEditor::ModelEditor(Accept accept, Filter filter)
    : PubSub::Agent("ModelEditor"), accept_(std::move(accept)), filter_(std::move(filter)) {}

ModelEditor::~ModelEditor() {
    // The chain hears that its session ends before the session view goes.
    if (session())
        emit ended();
}

const Editor::Object* ModelEditor::session() const { return Editor::WorkerView::session(); }

const Timeline::Object* ModelEditor::timeline() const {
    const Editor::Object* current = session();
    return current ? current->timeline : nullptr;
}

void ModelEditor::filterClips(Clips& clips) const {
    if (filter_)
        filter_(clips, timeline());
}

bool ModelEditor::canAccept(const Clips& clips) const { return accept_(clips, timeline()); }

void ModelEditor::onLoad() { emit load(); }
void ModelEditor::onApply() { emit apply(); }
void ModelEditor::onReset() { emit reset(); }

void ModelEditor::editorRemoved(const Editor::Object*) { emit ended(); }
