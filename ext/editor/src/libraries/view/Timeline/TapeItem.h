#pragma once

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/TrackHeaderItem.h"

#include <widgets/Sticky/StickyMoveController.h>

#include <interface/Timeline/Clip.h>

#include <boost/function.hpp>

#include <algorithm>

// The tape of one track: the sticky area that holds the track's clip items.
// It takes only the clip types of its mask, keeps the secondary tracks'
// clips within the main video track's content, and holds a drag that
// leaves it by a short way.
template <class Area>
class TimelineScene::TapeItem : public Area {
public:
    TapeItem(TimelineScene* scene, int clipTypes, TrackTypes::TrackType track, QObject* parent)
        : Area(parent), scene(scene), track(track) {
        clipFilter = [clipTypes](const ClipItem* item) {
            return item && item->clip() && (clipTypes & item->clip()->type) != 0;
        };
    }

    void setOpenHold(bool hold) { openHold = hold; }
    TrackTypes::TrackType tapeTrack() const { return track; }

    bool isAcceptable(QList<QGraphicsItem*> const& items) const override {
        if (scene && !isMainTrack()) {
            const StickyArea* main = scene->trackInfo(TrackTypes::MainVideo).tape;
            if (!main || main->begin() == main->end())
                return false;
            // The only main-track clip is the one being dragged away.
            if (scene->moveController()->dragInProgress() && main->count() == 1 &&
                main->isPlaceholder(*main->begin()))
                return false;
        }
        // The clip types first: the composite tape asks each of its slots.
        if (!clipFilter.empty() && !std::all_of(items.begin(), items.end(), [this](QGraphicsItem* item) {
                return clipFilter(dynamic_cast<const ClipItem*>(item));
            }))
            return false;
        return Area::isAcceptable(items);
    }

    StickyArea::StickyPoint findStickyPoint(QPointF const& point, QGraphicsItem* item) override {
        long long x = point.x() < 0 ? 0 : static_cast<long long>(point.x());
        if (scene && !isMainTrack()) {
            const StickyArea* main = scene->trackInfo(TrackTypes::MainVideo).tape;
            const long long limit = static_cast<long long>(main ? scene->tapeWidth(main) : 0) - Timeline::Clip::MIN_DURATION;
            x = std::max(std::min(x, limit), 0LL);
        }
        return Area::findStickyPoint(QPointF(static_cast<qreal>(x), point.y()), item);
    }

    bool placeholderNeeded() const override {
        return track == TrackTypes::MainVideo || track == TrackTypes::LinkedAudio;
    }

    bool isMovingHolded(QRectF const& rect) const override {
        if (track == TrackTypes::OverlayVideo || track == TrackTypes::Titles)
            return rect.y() < 0;
        if (track == TrackTypes::LinkedAudio || !scene)
            return false;
        const TrackHeaderItem* header = scene->trackInfo(track).header;
        const QRectF band = header ? header->sceneBoundingRect() : QRectF();
        const qreal margin = track == TrackTypes::MainVideo ? rect.height() * 0.5 : 0;
        const qreal top = band.y() - margin;
        const qreal bottom = band.y() + band.height();
        if (!openHold)
            return top < rect.y() && rect.y() < bottom;
        if (this->verticalDirection() == StickyArea::Upwards)
            return rect.y() < bottom;
        return rect.y() > top;
    }

protected:
    TimelineScene* scene;
    boost::function<bool(const ClipItem*)> clipFilter;
    TrackTypes::TrackType track;
    bool openHold = false;

private:
    bool isMainTrack() const {
        return track == TrackTypes::None || track == TrackTypes::MainVideo || track == TrackTypes::MainAudio;
    }
};
