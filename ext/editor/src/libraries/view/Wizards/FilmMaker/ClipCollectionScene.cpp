#include "view/Wizards/FilmMaker/ClipCollectionScene.h"

#include "view/Wizards/FilmMaker/ClipCollectionView.h"
#include "view/Wizards/FilmMaker/ClipItem.h"
#include "view/Wizards/FilmMaker/PreviewController.h"

#include <interface/Film/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Statistics/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <QtCore/QHash>

namespace FilmMaker {

namespace {

// The short-lived senders of the scene's requests and usage events.
struct FilePublisher : PubSub::Publisher<Film::VideoAddRequest> {
    FilePublisher() : PubSub::Agent("ClipCollectionScene::Publisher") {}
};

struct StatisticsHelper : PubSub::Publisher<Statistics::FileAddedInFilmMakerNotification> {
    StatisticsHelper() : PubSub::Agent("ClipCollectionScene::StatisticsHelper") {}
};

}  // namespace

ClipCollectionScene::ClipCollectionScene(ClipCollectionView* view)
    : PubSub::Agent("ClipCollectionScene"), TileGrid::Scene(view), view_(view), preview_(new PreviewController) {
    addItem(preview_);
}

ClipCollectionScene::~ClipCollectionScene() = default;

const ClipCollectionStyle* ClipCollectionScene::style() const {
    return view_;
}

void ClipCollectionScene::setTimeline(const Timeline::Object* timeline) {
    if (timeline_)
        timelineForget(timeline_);
    timeline_ = timeline;
    if (timeline)
        timelineObserve(timeline);
}

QSet<const Timeline::Clip*> ClipCollectionScene::selectedSlides() const {
    QSet<const Timeline::Clip*> clips;
    for (const auto& [clip, tile] : tiles_)
        if (tile->isSelected())
            clips.insert(clip);
    return clips;
}

template <class Edit>
void ClipCollectionScene::editTimeline(const Edit& edit) {
    if (!timeline_ || !timelineIsObserved(timeline_))
        return;
    auto chain = timelineChange(timeline_);
    edit(*chain);
}

void ClipCollectionScene::removeSelected() {
    const QSet<const Timeline::Clip*> clips = selectedSlides();
    editTimeline([&clips](Timeline::Object& copy) {
        for (const Timeline::Clip* clip : clips)
            copy.clips.erase(clip);
    });
}

void ClipCollectionScene::removeSlide(const Timeline::Clip* clip) {
    editTimeline([clip](Timeline::Object& copy) { copy.clips.erase(clip); });
}

void ClipCollectionScene::timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old) {
    if (timeline->clipsAt(TrackTypes::MainVideo) != old->clipsAt(TrackTypes::MainVideo))
        sortSlides();
}

void ClipCollectionScene::timelineRemoved(const Timeline::Object* timeline) {
    if (timeline == timeline_)
        timeline_ = nullptr;
}

void ClipCollectionScene::sortSlides() {
    if (!timeline_)
        return;
    QList<QGraphicsItem*> order;
    for (const auto& [timestamp, clip] : timeline_->trackTiming(TrackTypes::MainVideo)) {
        const auto tile = tiles_.find(clip);
        order.append(tile != tiles_.end() ? tile->second : nullptr);
    }
    sortTiles(order);
}

void ClipCollectionScene::clipAdded(const Timeline::Clip* clip) {
    const Timeline::Object* timeline = timelineOf(clip);
    if (!timeline || tiles_.count(clip))
        return;
    const auto timing = std::as_const(timeline->clips).find(clip);
    if (timing == timeline->clips.end() || timing->second.track != TrackTypes::MainVideo)
        return;
    auto* tile = new ClipItem(clip);
    connect(tile, &ClipItem::removeRequested, this, &ClipCollectionScene::removeSlide);
    tiles_.emplace(clip, tile);
    insertTile(tile);
}

void ClipCollectionScene::prepareTile(QGraphicsObject* tile) {
    preview_->addClipItem(static_cast<ClipItem*>(tile));
}

void ClipCollectionScene::clipRemoved(const Timeline::Clip* clip) {
    const auto tile = tiles_.find(clip);
    if (tile == tiles_.end())
        return;
    ClipItem* item = tile->second;
    tiles_.erase(tile);
    preview_->removeClipItem(item);
    removeTile(item);
}

void ClipCollectionScene::publishFile(const QString& path, int position) {
    const FilePublisher publisher;
    const Types::String file(path);
    PubSub::publish(Film::VideoAddRequest(timeline_, file, position));
}

bool ClipCollectionScene::hasContent() const {
    return timeline_ && !timeline_->clips.empty();
}

void ClipCollectionScene::filesDropped() {
    const StatisticsHelper helper;
    PubSub::publish(Statistics::FileAddedInFilmMakerNotification(
        Statistics::FileType::OtherMedia, Statistics::FilmMakerAddingMethod::DragAndDrop, QString(), QString()));
}

void ClipCollectionScene::onDragFinished(const QList<QGraphicsItem*>&) {
    QHash<const Timeline::Clip*, int> rank;
    const QList<QGraphicsItem*> shown = tiles();
    for (int i = 0; i < shown.size(); ++i)
        rank.insert(static_cast<ClipItem*>(shown.at(i))->clip(), i);
    editTimeline([&rank](Timeline::Object& copy) {
        for (auto& [clip, timing] : copy.clips)
            if (timing.track == TrackTypes::MainVideo)
                timing.timestamp = rank.value(clip, -1);
    });
}

}  // namespace FilmMaker
