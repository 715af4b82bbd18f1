#pragma once

#include "view/ClipEditors/ClipEditor.h"

#include <interface/PubSub/Publisher.h>
#include <interface/Timeline/Messages.h>

class QLabel;
class QPushButton;

// The stabilization panel of a video clip: its button asks for the
// stabilization of the clip (whose setup and run belong to the
// stabilization handler), and clearing asks for its removal.
class StabilizeControlEditor : public ClipEditor, public PubSub::Publisher<Timeline::ClipStabilizeRequest> {
    Q_OBJECT
public:
    explicit StabilizeControlEditor(QWidget* parent);
    ~StabilizeControlEditor() override;

    void retranslate() override;
    // Whether the clip plays a stabilized file.
    bool isApplied() const override;
    // One clip of a file with a path.
    bool canAccept(const Clips& clips) const override;

public slots:
    void load() override;
    // Asks for the stabilization of the current clip.
    void apply() override;
    void reset() override;
    void clear() override;

private:
    void request(bool stabilize);
    void showState();

    QPushButton* stabilize_;
    QLabel* state_;
};
