#pragma once

#include "view/ClipEditors/ClipEditor.h"

#include <memory>

// The equalizer panel of audio clips: a choice of the built-in presets and
// a slider per band (gain in hundredths of a decibel). Picking a preset
// sets the sliders; moving a slider makes the bands the user's own
// ("Custom"). Flat bands take the equalizer off the clips. Every applied
// preset is reported to the usage statistics.
class EqualizerControlEditor : public ClipEditor {
    Q_OBJECT
public:
    explicit EqualizerControlEditor(QWidget* parent);
    ~EqualizerControlEditor() override;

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
