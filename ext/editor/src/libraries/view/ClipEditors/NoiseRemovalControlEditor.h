#pragma once

#include "view/ClipEditors/ClipEditor.h"

class QCheckBox;
class QLabel;
class QSlider;

// The noise removal panel of audio clips: a switch that puts
// Effect::AudioNoiseSuppress on the clips and a slider of its strength in
// percent.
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

    QCheckBox* enabled_;
    QSlider* level_;
    QLabel* levelLabel_;
};
