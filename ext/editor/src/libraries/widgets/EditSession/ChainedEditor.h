#pragma once

#include "AbstractEditor.h"

#include <QtCore/QPointer>

// The plain link of an editor chain: passes load, apply, reset and the end
// of the session on from the editor before it.
class ChainedEditor : public AbstractEditor {
    Q_OBJECT
public:
    ChainedEditor(AbstractEditor& source, const Editor::Object* session);

    // The given session while the editor before this one still edits it.
    const Editor::Object* session() const override;

protected slots:
    virtual void onLoad();
    virtual void onApply();
    virtual void onReset();
    virtual void onEnded();

private:
    QPointer<AbstractEditor> source_;
    const Editor::Object* session_;
    bool ended_ = false;
};
