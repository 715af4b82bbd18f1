#pragma once

#include <view/Tools/AbstractSceneEffectTool.h>

#include <QtCore/QRectF>

#include <memory>

class CropSceneTool;
class FrameItem;
class PixmapItem;
class Ui_CropControlPanel;

namespace Effect {
class Crop;
}
namespace Korvel::Core {
class ScopedFunctionCall;
}

// The crop and rotate panel: the clip's frame, with only its quarter turns,
// on the player's scene under a movable crop frame, and the rotation in the
// panel. Every change is written to the clip as one crop effect.
class CropControlEditor : public AbstractSceneEffectTool {
    Q_OBJECT
public:
    explicit CropControlEditor(QWidget* parent = nullptr);
    ~CropControlEditor() override;

    void retranslate() override;

    // Whether the scene must be rebuilt for `crop`.
    bool hasSignificantChanges(const Effect::Crop* crop) const;
    // Puts a snapshot of the clip's frame in the image item; true when one
    // arrived.
    bool updatePixmap();
    // Takes the items off the scene and keeps the current crop.
    void resetScene();

public slots:
    void load() override;
    void apply() override;
    void reset() override;

private:
    void angleSpinBoxChanged(double degrees);
    void angleSliderChanged(int tenths);

    std::unique_ptr<Ui_CropControlPanel> ui;
    CropSceneTool* cropTool;
    bool updating = false;
    FrameItem* frameItem = nullptr;
    PixmapItem* imageItem = nullptr;
    std::unique_ptr<Effect::Crop> currentCrop;
    QRectF sceneRect;
    std::unique_ptr<Korvel::Core::ScopedFunctionCall> paddingGuard;
};
