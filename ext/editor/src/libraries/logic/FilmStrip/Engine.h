#pragma once

#include "logic/FilmStrip/Controller.h"

#include <interface/Task/View.h>

#include <engine/effects/SettingsResizer.h>

#include <boost/intrusive_ptr.hpp>

#include <QtCore/QSharedPointer>

#include <map>
#include <memory>
#include <vector>

class StreamRequester;

namespace Korvel::Proc {
class IStreamVideo;
}
namespace Types {
class Image;
}

namespace FilmStrip {

class FramesExtractor;

// The frames of one strip: waits for a decoded stream of the strip's
// source, reads the missing times in one background task from a stream
// resized to the strip's frame size and writes the pictures into the strip.
class Controller::Engine : public Details::ObjectViewBase, public Task::View {
public:
    Engine(Controller& controller, FilmStrip::Object* strip);
    ~Engine() override;

    void changeRequested(FilmStrip::Object* current, FilmStrip::Object* wanted) override;
    void removeRequested(FilmStrip::Object* strip) override;
    void taskFinished(const Task::Object* task) override;
    void taskCancelled(const Task::Object* task) override;

private:
    void requestStream();
    void onStreamReady(const StreamRequester* requester);
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> prepareStream(
        const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream);
    Korvel::Proc::SettingsResizer resizeSettings() const;
    void requestFrames(const std::vector<long long>& times, const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream,
                       std::unique_ptr<StreamRequester> requester);
    void handleFrames(const std::map<long long, QSharedPointer<const Types::Image>>& images);
    void reapFinished();

    Controller& controller_;
    FilmStrip::Object* strip_;
    std::map<long long, QSharedPointer<const Types::Image>> cache_;
    // The running tasks; their extractors belong to the task queue.
    std::map<const Task::Object*, const FramesExtractor*> tasks_;
    std::unique_ptr<StreamRequester> pending_;
    Korvel::Util::Scheduler<Engine> reaper_;
};

}  // namespace FilmStrip
