#pragma once

#include <view/Tools/AbstractSceneEffectTool.h>

// The part of the mask panels that Qt sees: the state of the add and remove
// buttons that the hosting panel shows, the slots behind them, and the
// container of the panel's mode buttons.
class AbstractMaskEditor : public AbstractSceneEffectTool {
    Q_OBJECT
public:
    using AbstractSceneEffectTool::AbstractSceneEffectTool;

    // Builds the panel's mode buttons into the host's container; once.
    virtual void setupModesUi(QWidget* container) = 0;

public slots:
    virtual void addNewFrame() = 0;
    virtual void removeSelected() = 0;

signals:
    // Whether a frame may be added, and whether the selection may be removed.
    void canAdd(bool enabled);
    void canRemove(bool enabled);
};
