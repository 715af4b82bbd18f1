#pragma once

#include "view/ClipEditors/ClipEditor.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

// The noise removal panel of audio clips: a switch that puts
// Effect::AudioNoiseSuppress on the clips and a slider of its strength in
// percent, both applied as they change, and an apply button that applies
// them and ends the editing, reporting its usage event.
class NoiseRemovalControlEditor : public ClipEditor {
    Q_OBJECT
public:
    explicit NoiseRemovalControlEditor(QWidget* parent);
    ~NoiseRemovalControlEditor() override;

    void retranslate() override;
    bool isApplied() const override;

public slots:
    void load() override;
    void apply() override;
    void reset() override;
    void clear() override;

private:
    void showEffect(const Effect::Object* effect);

    // Whether every clip already has the effect as the controls show it.
    bool shown() const;

    QCheckBox* enabled_;
    QSlider* level_;
    QLabel* levelLabel_;
    QPushButton* applyButton_;
};
