#include "view/Timeline/Items/TrackHeaderItem.h"

#include "view/Timeline/Items/TapeIndicator.h"
#include "view/Timeline/Items/TrackHeaderWidgetForm.h"
#include "view/Timeline/TimelineStyle.h"

#include <widgets/Sticky/StickyArea.h>

#include <interface/Timeline/Object.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtWidgets/QGraphicsProxyWidget>
#include <QtWidgets/QToolButton>

namespace {

qreal initialHeight(TrackTypes::TrackType track) {
    switch (track) {
    case TrackTypes::MainVideo:
        return 128;
    case TrackTypes::OverlayVideo:
        return 102;
    case TrackTypes::LinkedAudio:
        return 46;
    case TrackTypes::SecondAudio:
    case TrackTypes::MainAudio:
        return 60;
    case TrackTypes::Titles:
        return 50;
    default:
        return 0;
    }
}

// Whether a clip of the track has a linked clip on the linked audio track:
// the video brings its own sound.
bool bringsOwnAudio(const Timeline::Object& timeline, TrackTypes::TrackType track) {
    for (const auto& [clip, link] : timeline.links) {
        const auto slave = timeline.clips.find(clip);
        const auto master = timeline.clips.find(link.master);
        if (slave != timeline.clips.end() && master != timeline.clips.end() &&
            slave->second.track == TrackTypes::LinkedAudio && master->second.track == track)
            return true;
    }
    return false;
}

}  // namespace

TimelineScene::TrackHeaderItem* TimelineScene::TrackHeaderItem::create(TrackTypes::TrackType track) {
    return new TrackHeaderItem(track);
}

TimelineScene::TrackHeaderItem::TrackHeaderItem(TrackTypes::TrackType track)
    : track_(track),
      rect(0, 0, 0, initialHeight(track)),
      indicator(new TapeIndicator(this)),
      proxy(new QGraphicsProxyWidget(this)),
      ui(std::make_unique<Ui_TrackHeaderWidget>()) {
    setAcceptHoverEvents(true);
    setFlag(ItemIgnoresTransformations);
    indicator->setFlag(ItemIgnoresTransformations);
    setZValue(600);
    setCursor(Qt::ArrowCursor);
    auto* widget = new QWidget;
    ui->setupUi(widget);
    proxy->setWidget(widget);
    QObject::connect(ui->mute, &QToolButton::toggled, [this](bool mute) {
        if (auto* owner = qobject_cast<TimelineScene*>(scene()))
            owner->muteTrack(track_, mute);
    });
    QObject::connect(ui->hide, &QToolButton::toggled, [this](bool hide) {
        if (auto* owner = qobject_cast<TimelineScene*>(scene()))
            owner->hideTrack(track_, hide);
    });
}

TimelineScene::TrackHeaderItem::~TrackHeaderItem() = default;

void TimelineScene::TrackHeaderItem::resize(const QSizeF& size) {
    prepareGeometryChange();
    rect.setSize(size);
    const qreal edge = alignment == BottomEdge ? rect.bottom() : rect.top();
    indicator->setLine(rect.x(), edge, rect.x() + rect.width(), edge);
    const QSizeF widget = proxy->size();
    proxy->setPos(static_cast<int>(rect.x() + rect.width() * 0.5 + 0.5 - widget.width() * 0.5),
                  static_cast<int>(rect.y() + rect.height() * 0.5 + 0.5 - widget.height() * 0.5));
}

void TimelineScene::TrackHeaderItem::setTrackAlignment(TrackAlignment value) {
    if (value == alignment)
        return;
    alignment = value;
    resize(rect.size());
}

QRectF TimelineScene::TrackHeaderItem::boundingRect() const {
    return rect;
}

void TimelineScene::TrackHeaderItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

QVariant TimelineScene::TrackHeaderItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSceneHasChanged) {
        const auto* owner = qobject_cast<TimelineScene*>(scene());
        const TimelineStyle* look = owner ? owner->style() : nullptr;
        QString sheet;
        bool hideButton = false;
        bool muteButton = false;
        switch (track_) {
        case TrackTypes::MainVideo:
        case TrackTypes::OverlayVideo:
            if (look)
                sheet = track_ == TrackTypes::MainVideo ? look->primaryHeaderStyle() : look->pipHeaderStyle();
            muteAvailable = hideAvailable = true;
            break;
        case TrackTypes::SecondAudio:
        case TrackTypes::MainAudio:
            if (look)
                sheet = track_ == TrackTypes::SecondAudio ? look->linkedAudioHeaderStyle() : look->freeAudioHeaderStyle();
            hideButton = true;
            muteAvailable = true;
            hideAvailable = false;
            break;
        case TrackTypes::Titles:
            if (look)
                sheet = look->titleHeaderStyle();
            muteButton = true;
            muteAvailable = false;
            hideAvailable = true;
            break;
        default:
            muteAvailable = hideAvailable = false;
            break;
        }
        ui->hide->setHidden(hideButton);
        ui->mute->setHidden(muteButton);
        proxy->widget()->setStyleSheet(sheet);
    }
    return QGraphicsItem::itemChange(change, value);
}

void TimelineScene::TrackHeaderItem::updateContents() {
    ui->mute->setToolTip(ui->mute->isChecked() ? QCoreApplication::translate("TrackHeaderItem", "Unmute track")
                                               : QCoreApplication::translate("TrackHeaderItem", "Mute track"));
    ui->hide->setToolTip(ui->hide->isChecked() ? QCoreApplication::translate("TrackHeaderItem", "Show track")
                                               : QCoreApplication::translate("TrackHeaderItem", "Hide track"));
}

void TimelineScene::TrackHeaderItem::updateActions() {
    const auto* owner = qobject_cast<TimelineScene*>(scene());
    const Timeline::Object* timeline = owner ? owner->timeline() : nullptr;
    if (!timeline)
        return;
    ui->mute->setChecked(timeline->mutedTracks.count(track_) != 0);
    ui->hide->setChecked(timeline->hiddenTracks.count(track_) != 0);
    const StickyArea* tape = owner->trackInfo(track_).tape;
    const bool holdsClips = tape && tape->count() > 0;
    // The tape holds the items of the track's clips once the scene has
    // brought them in line with the model.
    ui->mute->setEnabled(holdsClips);
    ui->hide->setEnabled(holdsClips);
    if (holdsClips && (track_ == TrackTypes::MainVideo || track_ == TrackTypes::OverlayVideo))
        ui->mute->setEnabled(bringsOwnAudio(*timeline, track_));
}

QSet<TimelineScene::MenuAction> TimelineScene::TrackHeaderItem::availableActions() const {
    QSet<MenuAction> offered;
    const auto* owner = qobject_cast<TimelineScene*>(scene());
    const Timeline::Object* timeline = owner ? owner->timeline() : nullptr;
    const StickyArea* tape = owner ? owner->trackInfo(track_).tape : nullptr;
    if (!timeline || !tape || tape->count() == 0)
        return offered;
    if (muteAvailable && ui->mute->isEnabled())
        offered.insert(timeline->mutedTracks.count(track_) != 0 ? UnmuteTrack : MuteTrack);
    if (hideAvailable && ui->hide->isEnabled())
        offered.insert(timeline->hiddenTracks.count(track_) != 0 ? ShowTrack : HideTrack);
    return offered;
}
