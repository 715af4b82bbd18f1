#include "PiPEditor.h"

#include <stagetools/Items/PixmapItem.h>
#include <stagetools/SceneHelper.h>
#include <stagetools/SceneTools/PipSceneTool.h>

#include <QtGui/QPixmap>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsScene>

namespace {

// The composition's stage before the overlays, without the edited clip.
constexpr int kPiPBackgroundLevel = 1;

// What a picture not yet taken shows.
const QColor kPlaceholder(128, 128, 128, 160);

bool samePlacement(const QTransform& a, const QTransform& b) {
    return qFuzzyCompare(a.m11(), b.m11()) && qFuzzyCompare(a.m12(), b.m12()) && qFuzzyCompare(a.m13(), b.m13()) &&
           qFuzzyCompare(a.m21(), b.m21()) && qFuzzyCompare(a.m22(), b.m22()) && qFuzzyCompare(a.m23(), b.m23()) &&
           qFuzzyCompare(1 + a.m31(), 1 + b.m31()) && qFuzzyCompare(1 + a.m32(), 1 + b.m32()) &&
           qFuzzyCompare(a.m33(), b.m33());
}

}  // namespace

PiPEditor::PiPEditor(QObject* parent)
    : CanvasEditor(parent), tool_(new PipSceneTool(PipSceneTool::RotateAndScale, this)) {
    useCompositionBackground(kPiPBackgroundLevel);
    connect(tool_, &PipSceneTool::changed, this, [this] { userChanged(tool_); });
}

PiPEditor::~PiPEditor() { unloadItems(); }

PixmapItem* PiPEditor::pictureItem() const { return item_; }

void PiPEditor::setPicture(const QPixmap& picture) {
    if (!item_ || !sceneHelper() || picture.isNull())
        return;
    const QSize size = sceneHelper()->scene()->sceneRect().size().toSize();
    item_->setPixmap(picture.size() == size ? picture : picture.scaled(size, Qt::IgnoreAspectRatio,
                                                                      Qt::SmoothTransformation));
}

void PiPEditor::loadItems(const Timeline::Clip* clip) {
    unloadItems();
    SceneHelper* canvas = sceneHelper();
    QPixmap blank(canvas->scene()->sceneRect().size().toSize());
    blank.fill(kPlaceholder);
    auto* item = new PixmapItem(blank);
    item->setStylingObject(canvas->stylingObject());
    item_ = item;
    tool_->load(canvas, item, placementOf(clip));
}

void PiPEditor::unloadItems() {
    // The tool deletes the picture through the scene helper.
    tool_->reset();
    item_ = nullptr;
}

std::function<void(Timeline::Clip&)> PiPEditor::storedChange(const Timeline::Clip* clip) const {
    if (!item_)
        return {};
    const QTransform shown = tool_->transform();
    if (samePlacement(shown, placementOf(clip)))
        return {};
    return placementChange(clip, shown);
}
