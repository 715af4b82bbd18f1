#pragma once

#include "view/ClipEditors/ClipEditor.h"

class QLabel;
class QSlider;

// The slow motion panel of video clips: a slider of the playing speed, 10
// to 100 percent of the normal one, or up to the clip's own speed where it
// plays faster. A clip at p percent plays its source
// stretched by 100 / p: its timing's source length and, with it, its
// length on the timeline and its source position grow by that ratio (the
// editing rules carry the linked audio along).
class SlowMotionControlEditor : public ClipEditor {
    Q_OBJECT
public:
    explicit SlowMotionControlEditor(QWidget* parent);
    ~SlowMotionControlEditor() override;

    void retranslate() override;
    bool isApplied() const override;
    // Clips of a known source length only.
    bool canAccept(const Clips& clips) const override;

public slots:
    void load() override;
    void apply() override;
    void reset() override;
    void clear() override;

private:
    // Sets every clip of the session to `percent` of the normal speed, in
    // one change of the timeline.
    void setSpeed(int percent);
    void showSpeed(int percent);

    QSlider* speed_;
    QLabel* label_;
    QLabel* value_;
};
