#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <mutex>
#include <set>
#include <string>

class RelativeTimeMediator;
class StickerStreams;
class VideoItem;

namespace Korvel::Proc {
class IStreamVideo;
}
namespace Overlay {
class Preset;
}

// Plays video stickers: keeps, for every registered video item, an engine
// that turns the item's time into a frame of the sticker's lent stream and
// shows it as the item's pixmap. Registration and timing go to the
// controller constructed last. Streams are lent and taken back on the GUI
// thread; engines read them on the thread that moves their scene's clock,
// one read at a time.
//
// A controller destroyed while items are still registered drops their
// engines: the items keep their last picture and no longer follow the clock.
class VideoOverlayController : public QObject {
public:
    class Engine;

    explicit VideoOverlayController(QObject* parent = nullptr);
    ~VideoOverlayController() override;

    // Gives `item` an engine for the sticker that `itemData` describes and
    // shows the resource's still image; nothing while no controller exists.
    static void registerItem(VideoItem* item, const std::string& itemData);
    // Sets the item's time on the timeline (ms) and makes the mediator's
    // relative time drive its picture; nothing for an item without engine.
    static void setItemDuration(VideoItem* item, RelativeTimeMediator* mediator, int duration);
    void removeItem(VideoItem* item);

    // The resource names of the preset's video elements.
    static std::set<std::string> availableResources(const Overlay::Preset* preset);

    // Lends the stream of `resource`, replacing the one lent before. A null
    // stream throws std::invalid_argument and leaves the resource without one.
    void useStream(const std::string& resource, const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream);
    void releaseStream(const std::string& resource);

private:
    // Drops the engine of `item` if `owner` is still alive.
    static void dropEngine(VideoOverlayController* owner, VideoItem* item);

    QMap<VideoItem*, std::shared_ptr<Engine>> engines_;  // guarded by s_instanceMutex
    const std::shared_ptr<StickerStreams> streams_;

    static VideoOverlayController* s_instance;
    static std::set<VideoOverlayController*> s_live;
    // Guards s_instance, s_live and every controller's engines.
    static std::mutex s_instanceMutex;
};
