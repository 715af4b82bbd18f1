#pragma once

#include "view/ClipEditors/ClipEditor.h"

#include <memory>

// The colour panel of video clips: either the automatic correction (its
// four switches, Effect::AutoEnhance) or the manual one (nine sliders,
// Effect::ManualEnhance). The two share one place on a clip, so switching
// one on clears the other; with everything at rest the clip has neither.
class ColorControlEditor : public ClipEditor {
    Q_OBJECT
public:
    explicit ColorControlEditor(QWidget* parent);
    ~ColorControlEditor() override;

    void retranslate() override;
    bool isApplied() const override;

public slots:
    void load() override;
    void apply() override;
    void reset() override;
    void clear() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
