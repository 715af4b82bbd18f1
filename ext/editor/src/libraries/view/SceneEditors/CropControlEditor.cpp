#include "CropControlEditor.h"

#include "CropControlPanelForm.h"
#include "ScenePicture.h"

#include <widgets/EditSession/SceneEditor.h>
#include <stagetools/Items/FrameItem.h>
#include <stagetools/Items/PixmapItem.h>
#include <stagetools/SceneHelper.h>
#include <stagetools/SceneTools/CropSceneTool.h>
#include <util/ScopedFlagInvert.h>

#include <interface/Effect/Crop.h>
#include <interface/Effect/Id.h>
#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/Serialize/Cloner.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/View.h>
#include <interface/Types/Image.h>

#include <basekit/ScopedFunctionCall.h>
#include <qtaids/ExclusiveClient.h>

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <cmath>
#include <mutex>

namespace {

const double kViewPadding = 0.1;

bool sameRect(const QRectF& a, const QRectF& b) {
    return qFuzzyCompare(a.x(), b.x()) && qFuzzyCompare(a.y(), b.y()) && qFuzzyCompare(a.width(), b.width()) &&
           qFuzzyCompare(a.height(), b.height());
}

std::unique_ptr<Effect::Crop> copyOf(const Effect::Crop* crop) {
    Serialize::Cloner cloner;
    return std::unique_ptr<Effect::Crop>(cloner.clone(crop));
}

}  // namespace

CropControlEditor::CropControlEditor(QWidget* parent)
    : PubSub::Agent("CropControlEditor"),
      AbstractSceneEffectTool({Effect::Id::Crop}, parent),
      ui(std::make_unique<Ui_CropControlPanel>()),
      cropTool(new CropSceneTool(CropSceneTool::FreeAspect, this)) {
    ui->setupUi(this);
    connect(ui->applyButton, &QPushButton::clicked, this, &AbstractSceneTool::doneApply);
    SceneEditor& scene = sceneEditor();
    scene.enableBackgroundPreview(true);
    scene.setSceneSizeDelegate(clipSizeDelegate({Effect::Id::Crop}));
    scene.setBackgroundDelegate([this](const Timeline::Clip*, long long) -> std::unique_ptr<Types::Image> {
        if (!updatePixmap())
            return nullptr;
        return clearBackground(sceneRect);
    });
    connect(cropTool, &CropSceneTool::changed, this, &AbstractSceneTool::scheduleApply);
    connect(ui->angleSpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &CropControlEditor::angleSpinBoxChanged);
    connect(ui->angleSlider, &QSlider::valueChanged, this, &CropControlEditor::angleSliderChanged);
}

CropControlEditor::~CropControlEditor() {
    paddingGuard.reset();
    currentCrop.reset();
    delete cropTool;
}

void CropControlEditor::retranslate() { ui->retranslateUi(this); }

void CropControlEditor::angleSpinBoxChanged(double degrees) {
    cropTool->setAngle(degrees);
    const int tenths = static_cast<int>(degrees * 10 + (degrees < 0 ? -0.5 : 0.5));
    if (ui->angleSlider->value() != tenths)
        ui->angleSlider->setValue(tenths);
}

void CropControlEditor::angleSliderChanged(int tenths) {
    if (ui->angleSpinBox->value() != tenths / 10.0)
        ui->angleSpinBox->setValue(tenths / 10.0);
}

bool CropControlEditor::hasSignificantChanges(const Effect::Crop* crop) const {
    const SceneHelper* helper = sceneEditor().sceneHelper();
    const QRectF rect = helper ? helper->scene()->sceneRect() : QRectF();
    if (!sameRect(rect, sceneRect))
        return true;
    if (!crop || !currentCrop)
        return true;
    return !qFuzzyCompare(crop->transform.toQTransform(), currentCrop->transform.toQTransform());
}

void CropControlEditor::load() {
    const auto* given = dynamic_cast<const Effect::Crop*>(getCurrentEffect());
    if (!hasSignificantChanges(given))
        return;
    SceneHelper* helper = sceneEditor().sceneHelper();
    if (!helper)
        return;
    const QRectF rect = helper->scene()->sceneRect();
    const bool resized = !qFuzzyCompare(rect.width(), sceneRect.width()) ||
                         !qFuzzyCompare(rect.height(), sceneRect.height());

    // The crop works on the clip's picture in its own shape, as the scene
    // shows it: without one, the frame covers the whole picture.
    currentCrop = given ? copyOf(given) : std::make_unique<Effect::Crop>();
    sceneRect = rect;

    QPixmap pixmap;
    if (resized || !imageItem) {
        sceneEditor().scheduleBackground();
        pixmap = QPixmap(static_cast<int>(rect.width()), static_cast<int>(rect.height()));
        pixmap.fill(Qt::transparent);
    } else {
        pixmap = imageItem->pixmap();
    }

    double angle = 0;
    {
        std::lock_guard<RecursiveLock> hold(*this);
        resetScene();
        frameItem = new FrameItem;
        imageItem = new PixmapItem(pixmap);
        frameItem->setStylingObject(helper->stylingObject());
        imageItem->setStylingObject(helper->stylingObject());

        // The picture's own bounds, without the selection margin around them.
        frameItem->setRect(imageItem->mapRectToScene(imageItem->contentRect()));
        // The integer centre; QRect::center() would be a pixel short of it.
        const QPoint centre(pixmap.width() / 2, pixmap.height() / 2);
        const QPointF position(rect.x() + rect.width() * 0.5 - centre.x(), rect.y() + rect.height() * 0.5 - centre.y());
        imageItem->setPos(position);
        frameItem->setPos(position);
        frameItem->setGridVisible(true);
        frameItem->update();

        cropTool->load(helper, imageItem, frameItem, currentCrop->transform.toQTransform());
        imageItem->setShading(frameItem, PixmapItem::ShadingOutside);
        imageItem->setBoundsVisible(false);

        const double padding = helper->viewPadding();
        QPointer<SceneHelper> guarded(helper);
        paddingGuard = std::make_unique<Korvel::Core::ScopedFunctionCall>(
            [helper] { helper->setViewPadding(kViewPadding); },
            [guarded, padding] {
                if (guarded)
                    guarded->setViewPadding(padding);
            });

        angle = cropTool->angle();
        if (angle > 180)
            angle -= 360;
        ui->angleSpinBox->setValue(angle);
    }
    // A turn beyond the spin box's range was clamped and passed to the crop
    // tool under the lock: the clip must follow the scene, by an apply asked
    // for once the load is over.
    if (!qFuzzyCompare(1.0 + ui->angleSpinBox->value(), 1.0 + angle))
        QTimer::singleShot(0, this, &AbstractSceneTool::scheduleApply);
}

void CropControlEditor::resetScene() {
    if (!frameItem && !imageItem)
        return;
    cropTool->reset();
    frameItem = nullptr;
    imageItem = nullptr;
    paddingGuard.reset();
}

void CropControlEditor::apply() {
    const Timeline::Clip* clip = currentClip();
    const Editor::Object* session = editor();
    if (!clip || !imageItem || !frameItem || !session || !session->engine)
        return;
    auto* crop = new Effect::Crop;
    crop->transform = Types::Transform::fromQTransform(cropTool->transform());
    currentCrop = copyOf(crop);
    // The clip's owner takes over the new crop and keeps only the last one.
    session->engine->agent(session)->clipChange(clip)->effects.push_back(crop);
}

void CropControlEditor::reset() {
    resetScene();
    currentCrop.reset();
}

bool CropControlEditor::updatePixmap() {
    if (updating)
        return false;
    Korvel::Util::ScopedFlagInvert guard(updating);
    const Timeline::Clip* clip = currentClip();
    if (!sceneEditor().sceneClient()->isInUse() || !clip || !imageItem || !clip->previewRange)
        return false;
    const std::unique_ptr<const Types::Image> image = clipFrameKeeping(*this, *clip, {Effect::Id::Transpose});
    if (!image || image->isNull())
        return false;
    if (sceneEditor().sceneClient()->isInUse() && imageItem)
        imageItem->setPixmap(fittedToScene(*image, sceneRect));
    return true;
}
