// Dropping onto the timeline: files and collection items (transitions,
// overlay presets, effects, import items). While a payload hovers, the drop
// line shows where it lands; the drop becomes requests to the timeline's
// owner. Payloads may come from any application: one whose archives do not
// all read is refused and publishes nothing.
#include "view/Timeline/TimelineScene.h"

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/PlaceholderLineItem.h"
#include "view/Timeline/Items/TrackHeaderItem.h"
#include "view/Timeline/StatisticsHelper.h"
#include "view/Timeline/TimelineGraphicsView.h"

#include <settings/MimeUtils.h>
#include <settings/Settings.h>
#include <util/MimeArchive.h>
#include <widgets/Sticky/StickyArea.h>

#include <interface/Effect/Object.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Selection/Set.h>
#include <interface/Statistics/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <glog/logging.h>

#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsSceneDragDropEvent>

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>

namespace {

bool carries(const QMimeData* data, const Types::String* format) {
    return data->formats().contains(*format);
}

bool carriesCollectionItem(const QMimeData* data) {
    return carries(data, Transition::Object::mimeType) || carries(data, Overlay::Preset::mimeType) ||
           carries(data, Effect::Object::videoMimeType) || carries(data, Effect::Object::audioMimeType) ||
           carries(data, Import::Object::mimeType);
}

// The item of the payload under the format; throws when it does not read.
template <class T>
std::unique_ptr<T> read(const QMimeData* data, const Types::String* format) {
    return std::unique_ptr<T>(MimeUtils::deserializeFromMimedata<T>(data, *format, MimeUtils::kMaxArchiveBytes));
}

template <class T>
bool readable(const QMimeData* data, const Types::String* format) {
    if (!carries(data, format))
        return true;
    try {
        if (read<T>(data, format))
            return true;
        LOG(WARNING) << "Dropped item refused: its archive holds no item";
    } catch (const std::exception& error) {
        LOG(WARNING) << "Dropped item refused: " << error.what();
    }
    return false;
}

// Whether every collection item of the payload reads as its kind.
bool collectionItemsReadable(const QMimeData* data) {
    return readable<Transition::Object>(data, Transition::Object::mimeType) &&
           readable<Overlay::Preset>(data, Overlay::Preset::mimeType) &&
           readable<Effect::Object>(data, Effect::Object::videoMimeType) &&
           readable<Effect::Object>(data, Effect::Object::audioMimeType) &&
           readable<Import::Object>(data, Import::Object::mimeType);
}

// The clip of the item when the payload carries an effect of the clip's
// kind; null otherwise.
const Timeline::Clip* effectTarget(const QMimeData* data, const QGraphicsItem* under) {
    const auto* item = dynamic_cast<const TimelineScene::ClipItem*>(under);
    const Timeline::Clip* clip = item ? item->clip() : nullptr;
    if (!clip)
        return nullptr;
    const bool takes = (clip->type == Timeline::Clip::Video && carries(data, Effect::Object::videoMimeType)) ||
                       (clip->type == Timeline::Clip::Audio && carries(data, Effect::Object::audioMimeType));
    return takes ? clip : nullptr;
}

void sendStatistics(Statistics::CollectionItemType type, const std::string& name) {
    StatisticsHelper<Statistics::CollectionItemAddedNotification>().send(
        Statistics::CollectionItemAddedNotification(type, name, Statistics::AddingMethod::DragAndDrop));
}

}  // namespace

void TimelineScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event) {
    emit focusRequested();
    event->ignore();
    const QMimeData* data = event->mimeData();
    if (MimeUtils::isMimeDataContainsProjectFiles(data) ||
        MimeUtils::isMimeDataContainsSupportedFile(data, {Settings::contentPackageExtension()}, false))
        return;
    if (carriesCollectionItem(data) && !collectionItemsReadable(data))
        return;
    const auto showsType = [this](Timeline::Clip::ClipType type) {
        return std::any_of(clipItems.cbegin(), clipItems.cend(),
                           [type](const ClipItem* item) { return item->clip() && item->clip()->type == type; });
    };
    if (carries(data, Transition::Object::mimeType)) {
        const bool mainHoldsClips = std::any_of(clipItems.cbegin(), clipItems.cend(), [](const ClipItem* item) {
            return item->timing().track == TrackTypes::MainVideo;
        });
        if (mainHoldsClips) {
            updateMouseAnchors(4, [](const Timeline::Clip* clip) { return clip->type != Timeline::Clip::Video; });
            event->accept();
        }
    } else if (carries(data, Overlay::Preset::mimeType)) {
        updateMouseAnchors(8, {});
        event->accept();
        rescale();
    } else if (carries(data, Effect::Object::videoMimeType)) {
        event->setAccepted(showsType(Timeline::Clip::Video));
    } else if (carries(data, Effect::Object::audioMimeType)) {
        event->setAccepted(showsType(Timeline::Clip::Audio));
    } else if (carries(data, Import::Object::mimeType) ||
               MimeUtils::isMimeDataContainsSupportedFile(data, allExtensions, true)) {
        updateMouseAnchors(8, {});
        event->accept();
    }
    if (event->isAccepted())
        event->setDropAction(Qt::CopyAction);
}

void TimelineScene::dragMoveEvent(QGraphicsSceneDragDropEvent* event) {
    event->ignore();
    const QMimeData* data = event->mimeData();
    const QPointF pointer = event->scenePos();
    const auto autoscroll = [&] { applyAutoscroll(pointer, autoscrollDropMargins()); };
    const auto mainHoldsItems = [this] {
        const StickyArea* main = trackInfo(TrackTypes::MainVideo).tape;
        return main && main->count() > 0;
    };
    // Visual files go to the main track or the overlay, sound to the audio tracks.
    const auto placeFiles = [&](const QList<QUrl>& urls) {
        QMap<TrackTypes::TrackType, PlaceholderLineMode> modes;
        if (MimeUtils::isUrlListContainsSupportedFile(urls, visualExtensions, true)) {
            modes.insert(TrackTypes::MainVideo, NearestAnchor);
            if (mainHoldsItems())
                modes.insert(TrackTypes::OverlayVideo, AnchorArea);
        } else if (MimeUtils::isUrlListContainsSupportedFile(urls, audioExtensions, true)) {
            modes.insert(TrackTypes::SecondAudio, AnchorArea);
            modes.insert(TrackTypes::MainAudio, AnchorArea);
        }
        if (!modes.isEmpty())
            updatePlaceholderLine(modes, pointer);
        autoscroll();
    };

    if (carries(data, Transition::Object::mimeType)) {
        event->accept();
        updatePlaceholderLine({{TrackTypes::MainVideo, NearestAnchor}}, pointer);
        autoscroll();
    } else if (carries(data, Overlay::Preset::mimeType)) {
        event->accept();
        QMap<TrackTypes::TrackType, PlaceholderLineMode> modes{{TrackTypes::MainVideo, NearestAnchor}};
        if (mainHoldsItems())
            modes.insert(TrackTypes::Titles, AnchorArea);
        updatePlaceholderLine(modes, pointer);
        autoscroll();
    } else if (carries(data, Effect::Object::videoMimeType) || carries(data, Effect::Object::audioMimeType)) {
        if (effectTarget(data, itemAt(pointer, view->viewportTransform())))
            event->accept();
        autoscroll();
    } else if (carries(data, Import::Object::mimeType)) {
        if (followedMarker()) {
            std::unique_ptr<Import::Object> imported;
            try {
                imported = read<Import::Object>(data, Import::Object::mimeType);
            } catch (const std::exception& error) {
                LOG(WARNING) << "Dropped item refused: " << error.what();
                return;
            }
            if (!imported)
                return;
            placeFiles({QUrl::fromLocalFile(QString::fromStdString(imported->location))});
        }
        event->accept();
    } else if (MimeUtils::isMimeDataContainsSupportedFile(data, allExtensions, true)) {
        event->accept();
        if (followedMarker())
            placeFiles(data->urls());
    }
    if (placeholderLine->isVisible())
        markerUserChange(placeholderLine->position());
}

void TimelineScene::dragLeaveEvent(QGraphicsSceneDragDropEvent* event) {
    event->accept();
    placeholderLine->hide();
    updateMouseAnchors(19, {});
    rescale();
}

void TimelineScene::updatePlaceholderLine(QMap<TrackTypes::TrackType, PlaceholderLineMode> modes, QPointF pointer) {
    TrackTypes::TrackType target = TrackTypes::MainVideo;
    qreal nearest = std::numeric_limits<qreal>::max();
    for (auto it = modes.cbegin(); it != modes.cend(); ++it) {
        const TrackHeaderItem* header = trackInfo(it.key()).header;
        if (!header || !header->isVisible())
            continue;
        const QRectF row = header->sceneBoundingRect();
        const qreal distance = (row.top() + 0.5 * row.height() - pointer.y()) * (row.top() + 0.5 * row.height() - pointer.y());
        if (distance < nearest) {
            nearest = distance;
            target = it.key();
        }
    }
    qint64 position = modes.value(target) == AnchorArea
                          ? static_cast<qint64>(anchoredPosition(pointer, target).x())
                          : static_cast<qint64>(findNearestAnchor(target, static_cast<long long>(pointer.x())));
    // Nothing lands beyond the end of the main track but background music.
    const Timeline::Object* followed = timeline();
    if (target != TrackTypes::MainAudio && followed) {
        // Asked on every move of a drag, while the timeline stays as it is.
        if (mainTrackEnd_ < 0)
            mainTrackEnd_ = followed->trackDuration(followed->trackTiming(TrackTypes::MainVideo));
        position = std::min<qint64>(position, mainTrackEnd_);
    }

    placeholderLine->setPen(QPen(QBrush(view->placeholderLineColor()), view->placeholderLineWidth(), Qt::SolidLine,
                                 Qt::SquareCap, Qt::BevelJoin));
    if (const TrackHeaderItem* header = trackInfo(target).header) {
        const QRectF row = header->mapRectToScene(header->boundingRect());
        placeholderLine->setLine(0, row.top(), 0, row.top() + row.height());
    }
    placeholderLine->show();
    placeholderLine->setPosition(position);
    placeholderLine->setTrack(target);
}

void TimelineScene::dropEvent(QGraphicsSceneDragDropEvent* event) {
    event->ignore();
    const QMimeData* data = event->mimeData();
    const Timeline::Object* followed = timeline();
    QStringList paths;
    const bool collectionItem = carriesCollectionItem(data);
    if (collectionItem) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else if (data->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        if (MimeUtils::isMimeDataContainsSupportedFile(data, allExtensions, true)) {
            event->accept();
            paths << MimeUtils::extractFiles(data, allExtensions);
        }
    }
    if (!event->isAccepted())
        return;
    if (collectionItem && !collectionItemsReadable(data)) {
        event->ignore();
        placeholderLine->hide();
        rescale();
        return;
    }

    const QPointF pointer = event->scenePos();
    const bool lined = placeholderLine->isVisible();
    if (followed) {
        if (lined && carries(data, Transition::Object::mimeType)) {
            const Timeline::Object::TrackTiming main = followed->trackTiming(TrackTypes::MainVideo);
            const auto after = main.lower_bound(placeholderLine->position());
            if (after != main.begin()) {
                std::unique_ptr<Transition::Object> transition = read<Transition::Object>(data, Transition::Object::mimeType);
                const std::string tag = transition->tag;
                Timeline::TransitionAddRequest request(followed);
                request.clip = std::prev(after)->second;
                request.transition = transition.release();
                request.halfDuration = Timeline::Clip::DEFAULT_TRANSITION_HALF_DURATION;
                PubSub::publish(request);
                sendStatistics(Statistics::CollectionItemType::Transition, tag);
            }
        } else if (lined && carries(data, Overlay::Preset::mimeType)) {
            std::unique_ptr<Overlay::Preset> preset = read<Overlay::Preset>(data, Overlay::Preset::mimeType);
            const int type = preset->type;
            const std::string tag = preset->tag;
            Timeline::OverlayAddRequest request(followed);
            request.preset = preset.release();
            request.position = placeholderLine->position();
            request.track = placeholderLine->track();
            PubSub::publish(request);
            if (followed->selection && !followed->selection->items.empty())
                emit clipEditRequested(*followed->selection->items.begin());
            if (type >= 1 && type <= 3)
                sendStatistics(static_cast<Statistics::CollectionItemType>(type), tag);
        } else if (carries(data, Effect::Object::videoMimeType) || carries(data, Effect::Object::audioMimeType)) {
            if (const Timeline::Clip* clip = effectTarget(data, itemAt(pointer, view->viewportTransform()))) {
                const bool video = clip->type == Timeline::Clip::Video;
                std::unique_ptr<Effect::Object> effect =
                    read<Effect::Object>(data, video ? Effect::Object::videoMimeType : Effect::Object::audioMimeType);
                const std::string tag = effect->tag;
                clipChange(clip)->effects.push_back(effect.release());
                if (video)
                    sendStatistics(Statistics::CollectionItemType::Effect, tag);
            }
        } else if (carries(data, Import::Object::mimeType)) {
            const std::unique_ptr<Import::Object> imported = read<Import::Object>(data, Import::Object::mimeType);
            paths << QString::fromStdString(imported->location);
            sendStatistics(static_cast<Statistics::CollectionItemType>(imported->kind + 5), imported->tag);
        }

        const long long position =
            lined ? placeholderLine->position() : static_cast<long long>(std::max<qreal>(pointer.x(), 0));
        const TrackTypes::TrackType track = lined ? placeholderLine->track() : TrackTypes::None;
        for (const QString& path : paths) {
            const Types::String text(path);
            Timeline::FileAddRequest request(followed);
            request.path = &text;
            request.position = position;
            request.track = track;
            PubSub::publish(request);
        }
    }
    emit focusRequested();
    placeholderLine->hide();
    rescale();
}
