#pragma once

#include "AbstractMaskEditorT.h"

#include <interface/Effect/MaskConceal.h>

#include <QtCore/QPointer>

#include <memory>

class QButtonGroup;
class Ui_ConcealModes;
class Ui_ConcealPanel;

// The conceal panel: frames that hide their area by matte, blur or pixels,
// each with its own method, shape, opacity, border and outline, and the
// mask's pixel size.
class ConcealEditor : public AbstractMaskEditorT<Effect::MaskConceal, Effect::FrameConceal> {
    Q_OBJECT
public:
    explicit ConcealEditor(QWidget* parent = nullptr);
    ~ConcealEditor() override;

    void retranslate() override;
    void setupModesUi(QWidget* container) override;

protected:
    void loadPresetUi(const Effect::MaskConceal& mask) override;
    void storePresetUi(Effect::MaskConceal& mask) override;
    void loadFrameUi(const Effect::FrameConceal& frame) override;
    void enableFrameUi(bool enabled) override;

private:
    std::unique_ptr<Ui_ConcealPanel> ui;
    std::unique_ptr<Ui_ConcealModes> modesUi;
    QPointer<QWidget> modesWidget;
    QList<QWidget*> frameControls;
    QButtonGroup* shapeGroup = nullptr;
    QButtonGroup* methodGroup = nullptr;
};
