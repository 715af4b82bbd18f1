#include "view/Timeline/TimelineScene.h"

#include "view/Timeline/ClipLinksSynchronizer.h"
#include "view/Timeline/ClipMoveController.h"
#include "view/Timeline/Items/AudioClipItem.h"
#include "view/Timeline/Items/MarkerItem.h"
#include "view/Timeline/Items/PlaceholderLineItem.h"
#include "view/Timeline/Items/ResizeDecoration.h"
#include "view/Timeline/Items/TapeIndicator.h"
#include "view/Timeline/Items/TitleClipItem.h"
#include "view/Timeline/Items/TrackHeaderItem.h"
#include "view/Timeline/Items/VideoClipItem.h"
#include "view/Timeline/MultiTape.h"
#include "view/Timeline/TimelineGraphicsView.h"
#include "view/Timeline/VideoTape.h"

#include <widgets/Sticky/StickyCompositeArea.h>
#include <widgets/Sticky/StickyLinksSynchronizer.h>
#include <widgets/Sticky/StickyMoveController.h>

#include <interface/Composition/Object.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QGraphicsLineItem>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>


namespace {

// The order in which a followed timeline's tracks are made.
constexpr TrackTypes::TrackType creationOrder[] = {TrackTypes::MainVideo, TrackTypes::LinkedAudio,
                                                   TrackTypes::SecondAudio, TrackTypes::MainAudio,
                                                   TrackTypes::Titles, TrackTypes::OverlayVideo};

QString headerToolTip(TrackTypes::TrackType track) {
    switch (track) {
    case TrackTypes::MainVideo:
        return QCoreApplication::translate(
            "TimelineScene", "This track contains your videos and photos, as well as the transitions between them.");
    case TrackTypes::OverlayVideo:
        return QCoreApplication::translate("TimelineScene",
                                           "Overlay track: Contains the overlay photos and videos that show up on "
                                           "top of the video track.");
    case TrackTypes::SecondAudio:
        return QCoreApplication::translate(
            "TimelineScene",
            "Audio on this track is attached to a video clip and will stay in sync with the video track.");
    case TrackTypes::Titles:
        return QCoreApplication::translate(
            "TimelineScene",
            "Text titles are attached to a video clip and will stay in sync with the video track. ");
    case TrackTypes::MainAudio:
        return QCoreApplication::translate(
            "TimelineScene",
            "Audio on this track will play independent of the video. Use this track for background music.");
    default:
        return QString();
    }
}

}  // namespace

TimelineScene::TimelineScene(TimelineGraphicsView* view)
    : PubSub::Agent("TimelineScene"),
      QGraphicsScene(view),
      view(view),
      marker(new MarkerItem),
      moveController_(new ClipMoveController(this, this)),
      linksSynchronizer(new ClipLinksSynchronizer(this)),
      resizer(new ResizeDecoration(linksSynchronizer)),
      rubberBand(new QGraphicsRectItem),
      placeholderLine(new PlaceholderLineItem),
      headerBackdrop(new QGraphicsRectItem),
      delimiterLine(new QGraphicsLineItem),
      invitation(new QGraphicsPixmapItem) {
    createEnvelopeDecorations();
    rescale();

    addItem(moveController_);
    connect(moveController_, &StickyMoveController::dragStarted, this, &TimelineScene::onDragStarted);
    connect(moveController_, &StickyMoveController::targetChanged, this, &TimelineScene::updateStaticContent);
    connect(moveController_, &StickyMoveController::dragFinished, this, &TimelineScene::onDragFinished);
    linksSynchronizer->setStickyMoveController(moveController_);

    addItem(marker);
    marker->fitToView();
    marker->hide();
    marker->setZValue(400);

    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TimelineScene::updateStaticContent);
    // Any horizontal scroll stops following the playhead until it is seen again.
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { followPlayhead = false; });
    connect(this, &QGraphicsScene::selectionChanged, this, &TimelineScene::onSelectionChanged);
    Message::View<Capture::Audio>::observeAll();
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &TimelineScene::updateStaticContent);

    headerBackdrop->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    headerBackdrop->setZValue(500);
    headerBackdrop->setPen(Qt::NoPen);
    addItem(headerBackdrop);
    delimiterLine->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    delimiterLine->setZValue(700);
    addItem(delimiterLine);
    invitation->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    invitation->setTransformationMode(Qt::SmoothTransformation);
    invitation->setZValue(200);
    addItem(invitation);

    addItem(resizer);
    rubberBand->setZValue(100);
    rubberBand->setPen(Qt::NoPen);
    rubberBand->hide();
    addItem(rubberBand);
    placeholderLine->setZValue(300);
    placeholderLine->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    placeholderLine->hide();
    addItem(placeholderLine);

    createMenuActions();
}

TimelineScene::~TimelineScene() {
    // The base deletes the items after this class is gone: it must call
    // back no more.
    disconnect(this, &QGraphicsScene::selectionChanged, this, &TimelineScene::onSelectionChanged);
    deleteEnvelopeDecorations();
    stepper.clear();
    delete tools;
    clipItems.clear();
    trackEngines.clear();
    delete linksSynchronizer;
}

const Timeline::Object* TimelineScene::timeline() const {
    const auto& followed = Message::View<Timeline::Object>::objects;
    return followed.empty() ? nullptr : followed.begin()->first;
}

StickyMoveController* TimelineScene::moveController() const {
    return moveController_;
}

StickyLinksSynchronizer* TimelineScene::links() const {
    return linksSynchronizer;
}

const TimelineStyle* TimelineScene::style() const {
    return view;
}

void TimelineScene::setTimeline(const Timeline::Object* timeline) {
    mainTrackEnd_ = -1;
    if (const Timeline::Object* followed = this->timeline())
        timelineForget(followed);
    if (timeline)
        timelineObserve(timeline);
}

void TimelineScene::setRuler(const Ruler::Object* ruler) {
    const auto& followed = Message::View<Ruler::Object>::objects;
    if (!followed.empty())
        rulerForget(followed.begin()->first);
    if (ruler)
        rulerObserve(ruler);
}

void TimelineScene::addFiles(QStringList paths) {
    for (const QString& path : paths) {
        Types::String text(path);
        Timeline::FileAddRequest request(timeline());
        request.path = &text;
        request.position = -1;
        request.track = TrackTypes::None;
        PubSub::publish(request);
    }
    emit focusRequested();
}

void TimelineScene::setSupportedFileExtensions(const QSet<QString>& visual, const QSet<QString>& audio) {
    visualExtensions = visual;
    audioExtensions = audio;
    allExtensions = visual + audio;
}

TimelineScene::TrackEngine TimelineScene::trackInfo(TrackTypes::TrackType track) const {
    return trackEngines.value(track);
}

TrackTypes::TrackType TimelineScene::tapeTrack(const StickyArea* area) const {
    for (auto it = trackEngines.cbegin(); it != trackEngines.cend(); ++it)
        if (it->tape == area)
            return it.key();
    return TrackTypes::None;
}

StickyArea* TimelineScene::getTape(TrackTypes::TrackType track) {
    const auto existing = trackEngines.constFind(track);
    if (existing != trackEngines.cend())
        return existing->tape;

    StickyArea* tape = nullptr;
    switch (track) {
    case TrackTypes::MainVideo: {
        auto* video = new VideoTape(this, Timeline::Clip::Video | Timeline::Clip::Overlay, track, this);
        video->setOpenHold(true);
        linksSynchronizer->setMasterStickyArea(video);
        tape = video;
        break;
    }
    case TrackTypes::LinkedAudio: {
        auto* composite = new TapeItem<StickyCompositeArea>(this, Timeline::Clip::Audio, track, this);
        compositeTape = composite;
        // A linked sound goes on its video clip alone.
        composite->setSlotFinder([this](QGraphicsItem* item) -> StickyArea* {
            const auto* audio = dynamic_cast<const ClipItem*>(item);
            const Timeline::Clip* clip = audio ? audio->clip() : nullptr;
            const Timeline::Object* timeline = clip ? clip->timeline : nullptr;
            if (!timeline)
                return nullptr;
            const auto link = timeline->links.find(clip);
            if (link == timeline->links.end())
                return nullptr;
            auto* video = dynamic_cast<VideoClipItem*>(clipItems.value(link->second.master));
            return video && video->isAcceptable({item}) ? video->stickyArea() : nullptr;
        });
        linksSynchronizer->setCompositeStickyArea(composite);
        tape = composite;
        break;
    }
    case TrackTypes::OverlayVideo:
    case TrackTypes::SecondAudio:
    case TrackTypes::Titles:
    case TrackTypes::MainAudio: {
        const int types = track == TrackTypes::OverlayVideo ? Timeline::Clip::Video
                          : track == TrackTypes::Titles     ? Timeline::Clip::Overlay
                                                            : Timeline::Clip::Audio;
        auto* multi = new MultiTape(this, types, track, this);
        multi->setOpenHold(track != TrackTypes::SecondAudio);
        linksSynchronizer->addStickyArea(multi, track == TrackTypes::MainAudio);
        if (track == TrackTypes::OverlayVideo || track == TrackTypes::Titles)
            multi->setVerticalDirection(StickyArea::Upwards);
        tape = multi;
        break;
    }
    default:
        return nullptr;
    }

    TrackHeaderItem* header = TrackHeaderItem::create(track);
    header->setTrackAlignment(tape->verticalDirection() == StickyArea::Upwards ? TrackHeaderItem::BottomEdge
                                                                              : TrackHeaderItem::TopEdge);
    addItem(header);
    auto* indicator = new TapeIndicator;
    addItem(indicator);
    moveController_->connectStickyArea(tape);
    trackEngines.insert(track, TrackEngine{header, tape, indicator});
    newHeaders = true;

    if (track != TrackTypes::MainVideo && track != TrackTypes::LinkedAudio) {
        tape->setHeightTracking(true);
        const qreal initialHeight = header->boundingRect().height();
        connect(
            tape, &StickyArea::heightChanged, this,
            [this, header, initialHeight](double height) {
                header->resize(QSizeF(header->boundingRect().width(), height + initialHeight));
                rescale();
            },
            Qt::DirectConnection);
    }
    rescale();
    return tape;
}

void TimelineScene::destroyTape(TrackTypes::TrackType track) {
    const auto found = trackEngines.find(track);
    if (found == trackEngines.end())
        return;
    const TrackEngine engine = *found;
    linksSynchronizer->removeStickyArea(engine.tape);
    trackEngines.erase(found);
    if (track == TrackTypes::LinkedAudio)
        compositeTape = nullptr;
    moveController_->disconnectStickyArea(engine.tape);
    // A later tape may come at the same address.
    knownWidths.remove(engine.tape);
    delete engine.header;
    delete engine.tape;
    delete engine.indicator;
}

QList<TimelineScene::ClipItem*> TimelineScene::selectedClips() const {
    return selectedClipItems.values();
}

bool TimelineScene::editInProgress() const {
    return moveController_->dragInProgress() || envelopeEditInProgress() || resizer->resizeInProgress();
}

void TimelineScene::retranslate() {
    retranslateMenuActions();
    updateTrackHeaders();
    updateInvitationItem();
    for (ClipItem* item : clipItems)
        item->updateContent();
}

void TimelineScene::updateTrackHeaders() {
    newHeaders = false;
    for (auto it = trackEngines.cbegin(); it != trackEngines.cend(); ++it) {
        it->header->updateContents();
        it->header->updateActions();
        it->header->setToolTip(headerToolTip(it.key()));
    }
}

void TimelineScene::timelineAdded(const Timeline::Object*) {
    for (TrackTypes::TrackType track : creationOrder)
        getTape(track);
    rescale();
}

void TimelineScene::timelineRemoved(const Timeline::Object*) {
    for (TrackTypes::TrackType track : trackEngines.keys())
        destroyTape(track);
    rescale();
}
