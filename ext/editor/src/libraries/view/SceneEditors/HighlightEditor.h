#pragma once

#include "AbstractMaskEditorT.h"

#include <interface/Effect/MaskHighlight.h>

#include <QtCore/QPointer>

#include <memory>

class QButtonGroup;
class Ui_HighlightModes;
class Ui_HighlightPanel;

// The highlight panel: frames that mark the areas to accent, each with its
// shape and outline, and the mask's method, opacity and smooth border for
// the picture outside them.
class HighlightEditor : public AbstractMaskEditorT<Effect::MaskHighlight, Effect::FrameHighlight> {
    Q_OBJECT
public:
    explicit HighlightEditor(QWidget* parent = nullptr);
    ~HighlightEditor() override;

    void retranslate() override;
    void setupModesUi(QWidget* container) override;

protected:
    void loadPresetUi(const Effect::MaskHighlight& mask) override;
    void storePresetUi(Effect::MaskHighlight& mask) override;
    void loadFrameUi(const Effect::FrameHighlight& frame) override;
    void enableFrameUi(bool enabled) override;

private:
    std::unique_ptr<Ui_HighlightPanel> ui;
    std::unique_ptr<Ui_HighlightModes> modesUi;
    QPointer<QWidget> modesWidget;
    QList<QWidget*> frameControls;
    QButtonGroup* shapeGroup = nullptr;
    QButtonGroup* methodGroup = nullptr;
};
