#include "ChainedEditor.h"

ChainedEditor::ChainedEditor(AbstractEditor& source, const Editor::Object* session)
    : source_(&source), session_(session) {
    connect(&source, &AbstractEditor::load, this, &ChainedEditor::onLoad);
    connect(&source, &AbstractEditor::apply, this, &ChainedEditor::onApply);
    connect(&source, &AbstractEditor::reset, this, &ChainedEditor::onReset);
    connect(&source, &AbstractEditor::ended, this, &ChainedEditor::onEnded);
    // An editor before this one that goes ends the chain from here on.
    connect(&source, &QObject::destroyed, this, &ChainedEditor::onEnded);
}

const Editor::Object* ChainedEditor::session() const {
    return source_ && source_->session() == session_ ? session_ : nullptr;
}

void ChainedEditor::onLoad() { emit load(); }
void ChainedEditor::onApply() { emit apply(); }
void ChainedEditor::onReset() { emit reset(); }
// A session ends once, whether its controller removed it or its editors went.
void ChainedEditor::onEnded() {
    if (ended_)
        return;
    ended_ = true;
    emit ended();
}
