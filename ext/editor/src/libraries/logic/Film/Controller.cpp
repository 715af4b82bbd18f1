#include "logic/Film/Controller.h"

#include <interface/Timeline/Object.h>

#include <algorithm>

namespace Film {

namespace {

long long mainVideoLength(const Timeline::Object* timeline) {
    return timeline->trackDuration(timeline->trackTiming(TrackTypes::MainVideo));
}

long long mainAudioLength(const Timeline::Object* timeline) {
    return timeline->trackDuration(timeline->trackTiming(TrackTypes::MainAudio));
}

bool hasMusic(const Timeline::Object* timeline) {
    return !timeline->clipsAt(TrackTypes::MainAudio).empty();
}

}  // namespace

Controller::Controller() : PubSub::Agent("Film::Controller"), film_(std::make_unique<Film::Object>()) {
    Message::View<Film::Object>::doAdd(film_.get(), true);
}

Controller::~Controller() {
    Message::View<Film::Object>::doRemove(film_.get());
}

long long Controller::defaultDuration(long long videoLength) {
    const auto fifth = static_cast<long long>(0.2 * static_cast<double>(videoLength) + 0.5);
    return std::max(Film::Object::MIN_DURATION, std::min(videoLength, fifth));
}

void Controller::setRoot(const Timeline::Object* root) {
    root_ = root;
    if (root && !timelineIsObserved(root))
        timelineObserve(root);
}

void Controller::timelineRemoved(const Timeline::Object* timeline) {
    Timeline::View::timelineRemoved(timeline);
    if (timeline == root_)
        root_ = nullptr;
}

void Controller::timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old,
                                 const Timeline::Object* current) {
    Timeline::View::timelineChanged(timeline, old, current);
    if (!root_ || timeline != root_ || old->clips == current->clips)
        return;
    const long long oldVideo = mainVideoLength(old);
    const long long newVideo = mainVideoLength(current);
    const long long oldDefault = defaultDuration(oldVideo);
    const long long expected = std::max(film_->expectedDuration, Film::Object::MIN_DURATION);

    Film::Object edited(*film_);
    const bool oldMusic = hasMusic(old);
    const bool newMusic = hasMusic(current);
    if (newVideo > 2 * mainAudioLength(current) && !oldMusic && newMusic && expected == oldDefault)
        edited.fitDurationToAudio = true;
    else if (oldMusic && !newMusic)
        edited.fitDurationToAudio = false;
    if (expected == oldDefault || oldVideo == 0)
        edited.expectedDuration = defaultDuration(newVideo);
    // As the owner: the automatic values skip the clamping of requests.
    Message::View<Film::Object>::doChange(film_.get(), &edited);
}

void Controller::changeRequested(Film::Object* current, Film::Object* edited) {
    if (root_ && edited->expectedDuration != current->expectedDuration)
        edited->expectedDuration =
            std::max(Film::Object::MIN_DURATION, std::min(edited->expectedDuration, mainVideoLength(root_)));
    Film::View::changeRequested(current, edited);
}

}  // namespace Film
