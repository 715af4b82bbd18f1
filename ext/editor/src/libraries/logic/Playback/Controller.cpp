#include "logic/Playback/Controller.h"

#include "logic/Playback/BoundTime.h"
#include "logic/Playback/Engine.h"
#include "logic/Playback/RenderConsumer.h"
#include "logic/Playback/StreamConsumer.h"

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Device/Output.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>

#include <playbackcore/IAudioRenderer.h>
#include <playbackcore/IVideoRenderer.h>
#include <playdeck/Control.h>

#include <utility>

namespace Playback {

namespace {

BoundTime boundTimeOf(const Playback::Object* playback) {
    BoundTime time;
    if (playback && playback->boundRange)
        time = {playback->boundRange->from, playback->boundRange->to, true};
    return time;
}

}  // namespace

struct Controller::Consumers {
    explicit Consumers(Controller& controller)
        : videoStreams(controller), audioStreams(controller), videoRenderers(controller), audioRenderers(controller) {}

    StreamConsumer<Media::Video, Korvel::Proc::IStreamVideo> videoStreams;
    StreamConsumer<Media::Audio, Korvel::Proc::IStreamAudio> audioStreams;
    RenderConsumer<Media::Video, Korvel::Player::IVideoRenderer> videoRenderers;
    RenderConsumer<Media::Audio, Korvel::Player::IAudioRenderer> audioRenderers;
};

Controller::Controller() : PubSub::Agent("Playback::Controller") {
    Details::ObjectViewBase::owner.adder.subscribeAll(Details::ObjectViewBase::typeName());
    consumers = std::make_unique<Consumers>(*this);
}

Controller::~Controller() {
    consumers.reset();
    // The controls go now, not on a later turn that may never come: each
    // waits for its job under way, so no player thread outlives the outputs.
    for (Engine* engine : playbacks) {
        engine->control->disconnect(engine);
        engine->control->setRenderers(nullptr, nullptr);
        delete engine->control;
        engine->control = nullptr;
    }
}

Korvel::Player::Control* Controller::control(const Playback::Object* playback) const {
    Engine* engine = playbacks.value(playback);
    return engine ? engine->control : nullptr;
}

void Controller::addRequested(Playback::Object* playback) {
    Details::ObjectViewBase::addRequested(playback);
    auto* engine = new Engine(this, playback);
    playbacks.insert(playback, engine);
    PubSub::Subscriber<FrameSeekRequest>::subscribe(playback);
    connect(engine->control, &Korvel::Player::Control::positionChanged, engine,
            [this, engine](Korvel::avTime ms) { controlPositionChanged(engine, ms); });
    connect(engine->control, &Korvel::Player::Control::mediaStateChanged, engine,
            [this, engine](Korvel::Player::Control::MediaState state) { mediaStateChanged(engine, state); });
    markerSet(playback, nullptr);
    rangeSet(playback, nullptr);
    tryStateChange(engine);
}

void Controller::removeRequested(Playback::Object* playback) {
    Engine* engine = playbacks.value(playback);
    PubSub::Subscriber<FrameSeekRequest>::unsubscribe(playback);
    Details::ObjectViewBase::removeRequested(playback);
    if (!engine)
        return;
    engine->playback = nullptr;
    if (playback->position && markerPlaybacks.value(playback->position) == playback) {
        markerPlaybacks.remove(playback->position);
        if (Composition::MarkerView::markerIsObserved(playback->position))
            Composition::MarkerView::markerForget(playback->position);
    }
    if (playback->boundRange && boundRanges.value(playback->boundRange) == playback) {
        boundRanges.remove(playback->boundRange);
        if (Composition::RangeView::rangeIsObserved(playback->boundRange))
            Composition::RangeView::rangeForget(playback->boundRange);
    }
    engine->mediaValid = false;
    // The renderers belong to the outputs: the control lets go of them now.
    engine->control->setRenderers(nullptr, nullptr);
    engine->control->pause();
    if (consumers->videoStreams.isStreamUsed(engine) || consumers->audioStreams.isStreamUsed(engine)) {
        if (engine->control->mediaState() != Korvel::Player::Control::MediaInUse) {
            consumers->videoStreams.releaseStream(engine);
            consumers->audioStreams.releaseStream(engine);
        }
    }
    tryStateChange(engine);
}

void Controller::playbackChanged(const Playback::Object* playback, const Playback::Object* old) {
    Engine* engine = playbacks.value(playback);
    if (!engine)
        return;
    if (playback->video != old->video || playback->audio != old->audio) {
        engine->mediaValid = false;
        streamChanged(engine);
    }
    if (playback->boundRange != old->boundRange)
        rangeSet(playback, old->boundRange);
    if (playback->state != old->state)
        stateChanged(engine, playback->state == Object::Playing);
    if (playback->position != old->position)
        markerSet(playback, old->position);
}

void Controller::markerSet(const Playback::Object* playback, const Composition::Marker* old) {
    if (old && markerPlaybacks.value(old) == playback) {
        markerPlaybacks.remove(old);
        if (Composition::MarkerView::markerIsObserved(old))
            Composition::MarkerView::markerForget(old);
    }
    const Composition::Marker* marker = playback->position;
    if (marker && playbacks.contains(playback)) {
        markerPlaybacks.insert(marker, playback);
        if (!Composition::MarkerView::markerIsObserved(marker))
            Composition::MarkerView::markerObserve(marker);
    }
    positionChanged(playbacks.value(playback));
}

void Controller::rangeSet(const Playback::Object* playback, const Composition::Range* old) {
    if (old && boundRanges.value(old) == playback) {
        boundRanges.remove(old);
        if (Composition::RangeView::rangeIsObserved(old))
            Composition::RangeView::rangeForget(old);
    }
    Engine* engine = playbacks.value(playback);
    if (!engine)
        return;
    if (playback->boundRange) {
        boundRanges.insert(playback->boundRange, playback);
        if (!Composition::RangeView::rangeIsObserved(playback->boundRange))
            Composition::RangeView::rangeObserve(playback->boundRange);
    }
    if (old || playback->boundRange)
        updateBounding(engine);
}

void Controller::markerChanged(const Composition::Marker* marker) {
    if (const Playback::Object* playback = markerPlaybacks.value(marker))
        positionChanged(playbacks.value(playback));
}

void Controller::rangeChanged(const Composition::Range* range) {
    if (const Playback::Object* playback = boundRanges.value(range))
        updateBounding(playbacks.value(playback));
}

// A playback whose marker or bound range goes lets go of it while it is
// still there: the playback would read it on its next move.
void Controller::markerRemoved(const Composition::Marker* marker) {
    const Playback::Object* playback = markerPlaybacks.take(marker);
    if (playback && playbacks.contains(playback) && playback->position == marker)
        Details::ObjectViewBase::change(playback)->position = nullptr;
}

void Controller::rangeRemoved(const Composition::Range* range) {
    const Playback::Object* playback = boundRanges.take(range);
    if (playback && playbacks.contains(playback) && playback->boundRange == range)
        Details::ObjectViewBase::change(playback)->boundRange = nullptr;
}

void Controller::stateChanged(Engine* engine, bool playing) {
    if (!playing) {
        engine->control->pause();
        return;
    }
    // One playback plays at a time.
    for (Engine* other : playbacks) {
        if (other != engine && other->playback && other->playback->state == Object::Playing) {
            auto chain = Details::ObjectViewBase::change(other->playback);
            chain->state = Object::Paused;
        }
    }
    engine->control->play();
    const Composition::Marker* marker = engine->playback->position;
    const Composition::Object* composition = marker ? marker->parent : nullptr;
    // At the end of the range, or resting where the player reached the end
    // of the media, play starts again from the beginning.
    const bool ended = std::exchange(engine->atEnd, false);
    if (composition && composition->range) {
        const BoundTime time = boundTimeOf(engine->playback);
        if (ended || marker->position == time.bounded2full(time.full2bounded(composition->range->to)))
            engine->control->seekTo(time.full2bounded(composition->range->from));
    }
}

void Controller::positionChanged(Engine* engine) {
    if (!engine || !engine->playback)
        return;
    const Composition::Marker* marker = engine->playback->position;
    const long long p = boundTimeOf(engine->playback).full2bounded(marker ? marker->position : 0);
    if (!engine->positionUpdating && engine->mediaValid && p != engine->control->position()) {
        engine->atEnd = false;
        engine->control->seekTo(p);
    }
}

void Controller::updateBounding(Engine* engine) {
    if (!engine)
        return;
    consumers->videoStreams.boundStream(engine);
    consumers->audioStreams.boundStream(engine);
    streamChanged(engine);
    positionChanged(engine);
}

void Controller::streamChanged(Engine* engine) {
    const Playback::Object* playback = engine->playback;
    bool available = false;
    if (playback && playback->video && playback->audio)
        available = consumers->videoStreams.isStreamAvailable(engine) && consumers->audioStreams.isStreamAvailable(engine);
    else if (playback && playback->video)
        available = consumers->videoStreams.isStreamAvailable(engine);
    else if (playback && playback->audio)
        available = consumers->audioStreams.isStreamAvailable(engine);
    engine->control->setStreamsAvailable(available);
    if (playback && playback->isWaiting == available)
        setWaiting(playback, !available);
    if (!engine->inStateChange)
        tryStateChange(engine);
}

void Controller::setWaiting(const Playback::Object* playback, bool waiting) {
    auto chain = Details::ObjectViewBase::change(playback);
    chain->isWaiting = waiting;
}

void Controller::tryStateChange(Engine* engine) {
    const Playback::Object* playback = engine->playback;
    if (engine->stage == Engine::Bound && !engine->mediaValid) {
        if (!consumers->videoStreams.isStreamUsed(engine) && !consumers->audioStreams.isStreamUsed(engine)) {
            unbind(engine);
            tryStateChange(engine);
            return;
        }
    } else if (engine->stage == Engine::Unbound && playback && (playback->video || playback->audio)) {
        bind(engine);
        tryStateChange(engine);
        return;
    } else if (engine->stage == Engine::Unbound && !playback) {
        playbacks.remove(playbacks.key(engine));
        delete engine;
    }
    checkBusy();
}

void Controller::bind(Engine* engine) {
    const Playback::Object* playback = engine->playback;
    engine->inStateChange = true;
    if (playback->video)
        consumers->videoStreams.observe(engine, playback->video);
    if (playback->audio)
        consumers->audioStreams.observe(engine, playback->audio);
    engine->stage = Engine::Bound;
    engine->mediaValid = true;
    positionChanged(engine);
    engine->inStateChange = false;
    streamChanged(engine);
}

void Controller::unbind(Engine* engine) {
    engine->inStateChange = true;
    engine->control->setStreams(nullptr, nullptr);
    consumers->videoStreams.forget(engine);
    consumers->audioStreams.forget(engine);
    engine->stage = Engine::Unbound;
    engine->inStateChange = false;
}

void Controller::checkBusy() {
    if (!busyReported && !playbacks.isEmpty()) {
        busyReported = true;
        emit isBusy();
    } else if (busyReported && playbacks.isEmpty()) {
        busyReported = false;
        emit isIdle();
    }
}

void Controller::controlPositionChanged(Engine* engine, long long ms) {
    const Playback::Object* playback = engine->playback;
    if (!engine->mediaValid || !playback || !playback->position)
        return;
    if (ms == playback->position->position)
        return;
    updatePosition(engine, boundTimeOf(playback).bounded2full(ms));
}

void Controller::updatePosition(Engine* engine, long long t) {
    if (engine->updateDepth++ == 0)
        engine->positionUpdating = true;
    {
        auto chain = Composition::MarkerView::change(engine->playback->position);
        chain->position = t;
        chain->user = false;
    }
    if (--engine->updateDepth == 0)
        engine->positionUpdating = false;
}

void Controller::mediaStateChanged(Engine* engine, int state) {
    using Korvel::Player::Control;
    const bool inUse = state == Control::MediaInUse;
    if (consumers->videoStreams.isStreamUsed(engine) || consumers->audioStreams.isStreamUsed(engine)) {
        if (!inUse) {
            consumers->videoStreams.releaseStream(engine);
            consumers->audioStreams.releaseStream(engine);
        }
    } else if (inUse && engine->playback) {
        if (engine->playback->video)
            consumers->videoStreams.useStream(engine);
        if (engine->playback->audio)
            consumers->audioStreams.useStream(engine);
    }
    if (state == Control::EndOfMedia)
        engine->atEnd = true;
    if (state == Control::EndOfMedia && engine->playback && engine->control->playbackState() == Control::Playing) {
        auto chain = Details::ObjectViewBase::change(engine->playback);
        chain->state = Object::Paused;
    }
    tryStateChange(engine);
}

void Controller::rendererChanged(Engine* engine) {
    engine->control->setRenderers(consumers->videoRenderers.renderer(engine), consumers->audioRenderers.renderer(engine));
}

void Controller::notify(const FrameSeekRequest& request) {
    Engine* engine = playbacks.value(request.object);
    if (!engine)
        return;
    engine->control->frameSeek(request.frames);
    engine->control->pause();
}

}  // namespace Playback
