#include "PiPEditor.h"

#include <stagetools/Items/PixmapItem.h>
#include <stagetools/SceneHelper.h>
#include <stagetools/SceneTools/PipSceneTool.h>

#include <interface/Composition/Range.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/Image.h>
#include <util/Scheduler.h>

#include <glog/logging.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>
#include <exception>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The composition's stage before the overlays, without the edited clip.
constexpr int kPiPBackgroundLevel = 1;

// A title's picture keeps both transformation stages.
constexpr int kTitleTransformationLevel = 3;

// The layers above lie over the picture and its handles.
constexpr qreal kAboveZ = 1;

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
    : CanvasEditor(parent),
      tool_(new PipSceneTool(PipSceneTool::RotateAndScale, this)),
      aboveScheduler_(std::make_unique<Korvel::Util::Scheduler<PiPEditor>>(this, &PiPEditor::updateLayersAbove, 1)) {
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

    auto* above = new PixmapItem(QPixmap());
    above->setFlags({});
    above->setAcceptedMouseButtons(Qt::NoButton);
    above->setAcceptHoverEvents(false);
    above->setZValue(kAboveZ);
    canvas->addItem(above);
    above_ = above;
    aboveScheduler_->schedule();
}

void PiPEditor::unloadItems() {
    // The tool deletes the picture through the scene helper.
    tool_->reset();
    item_ = nullptr;
    if (above_ && sceneHelper())
        sceneHelper()->deleteItemLater(above_);
    above_ = nullptr;
}

void PiPEditor::playheadMoved() { aboveScheduler_->schedule(); }

void PiPEditor::timelineEdited() { aboveScheduler_->schedule(); }

void PiPEditor::updateLayersAbove() {
    const Timeline::Clip* edited = clip();
    SceneHelper* canvas = sceneHelper();
    if (!above_ || !canvas || !edited || !edited->previewRange || !edited->timeline)
        return;
    const Composition::Range* own = edited->previewRange;
    const long long time = own->from + editTime(edited);
    // The titles, callouts and stickers over the clip at the playhead, in
    // the order they are drawn.
    std::vector<const Composition::Range*> layers;
    for (const auto& [clip, timing] : edited->timeline->clips) {
        const Composition::Range* range = clip->previewRange;
        if (clip->overlay && range && range->level > own->level && range->from <= time && time < range->to)
            layers.push_back(range);
    }
    std::sort(layers.begin(), layers.end(), [](const Composition::Range* a, const Composition::Range* b) {
        return std::tie(a->level, a->zValue, a->from) < std::tie(b->level, b->zValue, b->from);
    });
    // A snapshot may run the event loop, in which ranges can go: their times
    // are read first.
    std::vector<std::pair<const Composition::Range*, long long>> shots;
    for (const Composition::Range* range : layers)
        shots.emplace_back(range, time - range->from);
    const QRect frame(QPoint(0, 0), canvas->scene()->sceneRect().size().toSize());
    QImage picture(frame.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& [range, at] : shots) {
        try {
            const auto layer =
                requestSnapshot(range, at, true, {}, {},
                                Composition::RangeSnapshotRequest::TransformationLevel(kTitleTransformationLevel));
            if (layer && !layer->isNull())
                painter.drawImage(frame, *layer);
        } catch (const std::exception& error) {
            LOG(WARNING) << "No picture of a title over the picture-in-picture clip: " << error.what();
        }
    }
    painter.end();
    // The editor may have closed meanwhile.
    if (above_)
        above_->setPixmap(QPixmap::fromImage(picture));
}

std::function<void(Timeline::Clip&)> PiPEditor::storedChange(const Timeline::Clip* clip) const {
    if (!item_)
        return {};
    const QTransform shown = tool_->transform();
    if (samePlacement(shown, placementOf(clip)))
        return {};
    return placementChange(clip, shown);
}
