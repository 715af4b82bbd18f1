#pragma once

#include "logic/Film/FilmBaseController.h"

#include <interface/Connection/View.h>
#include <interface/Film/Messages.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Timeline/Clip.h>
#include <interface/Types/String.h>
#include <util/Scheduler.h>

#include <QtCore/QObject>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace FilmStrip {
class Object;
}

// The first stage of the film maker: every file added to the film becomes a
// clip of the import timeline, videos and pictures on the main video track
// in the user's order, music on the main audio track, each track packed
// from 0. Each clip has an engine that has its file opened, gives the clip
// the file's length and, for a video, extracts a film strip whose first
// frame becomes the clip's preview.
class FilmImport : public QObject,
                   public FilmBaseController,
                   public Connection::View<Timeline::Clip, FilmStrip::Object>,
                   public PubSub::Subscriber<Film::VideoAddRequest, Film::AudioAddRequest> {
    Q_OBJECT

public:
    class Engine;

    explicit FilmImport(const Film::Object* film);
    ~FilmImport() override;

    const Timeline::Object* timeline() const { return timeline_; }

    void notify(const Film::VideoAddRequest& request) override;
    void notify(const Film::AudioAddRequest& request) override;

    // Turns the pending additions into clips in one change of the import
    // timeline; a position past the end of the order appends.
    void scheduledClipAdd();
    // Emits timelineValid when whether a usable video is on the timeline changed.
    void validateTimeline();
    void addStrip(const Timeline::Clip* clip, const FilmStrip::Object* strip);
    void removeStrip(const Timeline::Clip* clip);
    // Deletes the clip's engine, which removes the clip and its file.
    void releaseClip(const Timeline::Clip* clip);

signals:
    void timelineValid(bool valid);

protected:
    void changeRequested(Timeline::Object* current, Timeline::Object* edited) override;

private:
    friend class Engine;
    using Addition = std::tuple<Types::String, int, Timeline::Clip::ClipType>;

    // The engine's clip moves to the engine's new clip.
    void rebind(const Timeline::Clip* from, const Timeline::Clip* to);

    Timeline::Object* timeline_ = nullptr;
    std::map<const Timeline::Clip*, std::unique_ptr<Engine>> engines_;
    std::vector<Addition> pending_;
    Korvel::Util::Scheduler<FilmImport> addScheduler_;
    // Depth of scheduledClipAdd; it does not run inside itself.
    int adding_ = 0;
    bool valid_ = false;
};
