#pragma once

#include "KeyframeSceneTool.h"

#include <interface/Timeline/Messages.h>
#include <interface/Types/Transform.h>

#include <QtCore/QMap>
#include <QtCore/QSharedPointer>

#include <functional>
#include <memory>

class CropSceneTool;
class FrameItem;
class KLabel;
class PanZoomPreviewProvider;
class PixmapItem;
class QAbstractButton;
class QButtonGroup;
class Ui_ZoomControlPanel;

// The pan-and-zoom panel: "Zoom In", "Zoom Out" and "Pan" presets written
// into the clip's crop envelope as two keys at the playhead, a preview of
// each on a sample picture, and the edited key's crop frame on the
// player's scene.
class ZoomControlEditor : public KeyframeSceneTool,
                          public PubSub::Publisher<Timeline::PanZoomPresetSelectedNotification> {
    Q_OBJECT
public:
    // Writes a preset's end value into a copy of its start value, given the
    // envelope's default value.
    using PresetFunction = std::function<void(Transformation::Object&, const Transformation::Object&)>;

    explicit ZoomControlEditor(QWidget* parent = nullptr);
    ~ZoomControlEditor() override;

    void retranslate() override;
    bool isApplied() const override;
    bool canAccept(const std::set<const Timeline::Clip*>& clips) const override;

    // The placement of a clip without pan and zoom: its picture fitted to
    // the project's aspect.
    Types::Transform defaultTransform() const;
    // The step of the second key of a preset added at step `first`, whose
    // end lies at `last` at most; none when less than the key distance is
    // left before the key that follows.
    boost::optional<double> secondKeyStep(const TransformationEnvelope* envelope, double first, double last) const;
    PanZoomPreviewProvider* previewProvider() const { return previewProvider_; }
    // Puts a snapshot of the clip's frame in the image item; true when one
    // arrived.
    bool updatePixmap();

public slots:
    void clear() override;
    void addPreset();
    void previewPreset();
    void updatePresetAvailability();

protected:
    const TransformationEnvelope* envelopeOf(const Timeline::Clip* clip) const override;
    void setEnvelope(Timeline::Clip& clip, const TransformationEnvelope* envelope) const override;
    void refreshView() override { updatePresetAvailability(); }
    void buildScene(const TransformationKey& key) override;
    void resetScene() override;
    bool hasSceneItems() const override { return frameItem && imageItem; }
    Transformation::Object sceneValue(const TransformationKey& key) const override;

private:
    void createPresets();
    QAbstractButton* checkedPreset() const;

    std::unique_ptr<Ui_ZoomControlPanel> ui;
    QMap<QAbstractButton*, PresetFunction> presetApply;
    QMap<KLabel*, std::function<QString()>> presetTexts;
    CropSceneTool* cropTool;
    FrameItem* frameItem = nullptr;
    PixmapItem* imageItem = nullptr;
    FrameItem* ghostFrameItem = nullptr;
    bool updating = false;
    QButtonGroup* presetGroup = nullptr;
    PanZoomPreviewProvider* previewProvider_ = nullptr;
    QMap<QAbstractButton*, QSharedPointer<TransformationEnvelope>> presetPreviews;
};
