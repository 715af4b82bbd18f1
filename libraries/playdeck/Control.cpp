#include "playdeck/Control.h"

#include "playdeck/CoreControl.h"

#include <qtaids/AsyncService.h>
#include <engine/core/WaitedOnThread.h>

#include <QtCore/QDebug>
#include <QtCore/QSharedPointer>
#include <QtCore/QTimer>

#include <glog/logging.h>

#include <algorithm>
#include <functional>

namespace Korvel::Player {

namespace {

enum Change : unsigned int { PlaybackChange = 1, MediaChange = 2, PositionChange = 4 };

// What a failed job says, for the log and the editor.
QString describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

}  // namespace

void Control::UpdateRequest::merge(const UpdateRequest& other) {
    if (other.state)
        state = other.state;
    if (other.pos)
        pos = other.pos;
    if (other.avail)
        avail = other.avail;
    if (frame)
        *frame += other.frame.value_or(0);
    else if (other.frame)
        frame = other.frame;
}

QDebug operator<<(QDebug debug, const Control::UpdateRequest& request) {
    QDebugStateSaver saver(debug);
    debug.nospace();
    const auto field = [&](const char* key, const auto& value, const auto& write) {
        debug << key << "(";
        if (value)
            write(*value);
        else
            debug << "none";
        debug << ")";
    };
    field("state", request.state, [&](Control::PlaybackState s) { debug << static_cast<int>(s); });
    field("pos", request.pos, [&](qint64 p) { debug << p; });
    field("frame", request.frame, [&](qint32 f) { debug << f; });
    field("avail", request.avail, [&](bool a) { debug << (a ? "true" : "false"); });
    return debug;
}

struct Control::Impl {
    explicit Impl(Control& control) : control(control) {}

    void schedule();
    void applyPending();
    // Runs `work` on the worker, then `finish` and the completion steps.
    // With `readPosition` the completion takes the engine's position.
    void startJob(const UpdateRequest& request, bool readPosition, std::function<void()> work,
                  std::function<void()> finish);
    void complete(const UpdateRequest& request, bool readPosition, const std::function<void()>& again);
    void notifyStateChanges();
    void setPlaybackState(PlaybackState state);
    void setMediaState(MediaState state);
    void setPosition(avTime position);
    bool somethingPending() const { return !pending.empty() || streamsChanged; }

    Control& control;
    bool streamsAvailable = false;
    State state;
    unsigned int changes = 0;
    boost::intrusive_ptr<Proc::IStreamVideo> video;
    boost::intrusive_ptr<Proc::IStreamAudio> audio;
    bool streamsChanged = false;
    UpdateRequest pending;
    bool manualScheduling = false;
    bool applyScheduled = false;
    QSharedPointer<CoreControl> core;
    std::unique_ptr<Util::AsyncService> asyncService;
    QTimer scheduler;  // one zero-interval shot per burst of requests
    bool busy = false;
    unsigned long long inFlight = 0;
};

Control::Control(QObject* parent) : QObject(parent), d(new Impl(*this)) {
    d->core = QSharedPointer<CoreControl>(new CoreControl, &QObject::deleteLater);
    d->asyncService = std::make_unique<Util::AsyncService>();
    d->scheduler.setSingleShot(true);
    d->scheduler.setInterval(0);
    d->scheduler.setTimerType(Qt::CoarseTimer);
    connect(&d->scheduler, &QTimer::timeout, this, [this] {
        d->applyScheduled = false;
        d->applyPending();
    });
    qRegisterMetaType<Control::PlaybackState>("Control::PlaybackState");
    qRegisterMetaType<Control::MediaState>("Control::MediaState");
    qRegisterMetaType<Control::State>("Control::State");
    qRegisterMetaType<Korvel::avTime>("Korvel::avTime");
    d->asyncService->attach(d->core.get());
    connect(d->core.get(), &CoreControl::positionChanged, this,
            [this](avTime ms) {
                if (d->applyScheduled || d->busy || d->state.playbackState != Playing)
                    return;
                d->setPosition(ms);
                d->notifyStateChanges();
            },
            Qt::QueuedConnection);
    connect(d->core.get(), &CoreControl::eosReached, this,
            [this] {
                d->setMediaState(EndOfMedia);
                d->notifyStateChanges();
            },
            Qt::QueuedConnection);
    connect(d->core.get(), &CoreControl::renderFailed, this, &Control::playbackFailed, Qt::QueuedConnection);
}

Control::~Control() {
    d->scheduler.stop();
    // Waits for a job under way; its completion is dropped.
    d->asyncService.reset();
    d->core.reset();
}

void Control::setRenderers(IVideoRenderer* video, IAudioRenderer* audio) { d->core->setRenderers(video, audio); }

void Control::setStreams(boost::intrusive_ptr<Proc::IStreamVideo> video, boost::intrusive_ptr<Proc::IStreamAudio> audio) {
    d->video = std::move(video);
    d->audio = std::move(audio);
    d->streamsChanged = true;
    if (!d->pending.pos)
        seekTo(d->state.position);
}

void Control::setStream(boost::intrusive_ptr<Proc::IStreamVideo> video) { setStreams(std::move(video), d->audio); }

void Control::setStream(boost::intrusive_ptr<Proc::IStreamAudio> audio) { setStreams(d->video, std::move(audio)); }

void Control::seekTo(avTime ms) {
    ms = std::max<avTime>(ms, 0);
    d->pending.pos = ms;
    if (ms != d->state.position) {
        d->state.position = ms;
        d->changes |= PositionChange;
    }
    d->schedule();
}

void Control::play() {
    d->pending.state = Playing;
    d->schedule();
}

void Control::pause() {
    d->pending.state = Paused;
    d->schedule();
}

void Control::frameSeek(int n) {
    UpdateRequest step;
    step.frame = n;
    d->pending.merge(step);
    d->schedule();
}

void Control::setStreamsAvailable(bool available) {
    if (available && !d->pending.pos)
        seekTo(d->state.position);
    d->pending.avail = available;
    d->schedule();
}

void Control::setManualScheduling(bool manual) { d->manualScheduling = manual; }

void Control::applyRequest(const UpdateRequest& request) {
    d->pending.merge(request);
    d->applyScheduled = false;
    d->applyPending();
}

Control::State Control::state() const { return d->state; }

Control::PlaybackState Control::playbackState() const { return d->state.playbackState; }

Control::MediaState Control::mediaState() const { return d->state.mediaState; }

avTime Control::position() const { return d->state.position; }

void Control::Impl::schedule() {
    applyScheduled = true;
    if (!manualScheduling && !scheduler.isActive())
        scheduler.start();
}

void Control::Impl::setPlaybackState(PlaybackState value) {
    if (state.playbackState != value) {
        state.playbackState = value;
        changes |= PlaybackChange;
    }
}

void Control::Impl::setMediaState(MediaState value) {
    if (state.mediaState != value) {
        state.mediaState = value;
        changes |= MediaChange;
    }
}

void Control::Impl::setPosition(avTime position) {
    if (state.position != position) {
        state.position = position;
        changes |= PositionChange;
    }
}

void Control::Impl::notifyStateChanges() {
    if (changes == 0)
        return;
    const unsigned int changed = changes;
    changes = 0;
    if (changed & PlaybackChange)
        emit control.playbackStateChanged(state.playbackState);
    if (changed & MediaChange)
        emit control.mediaStateChanged(state.mediaState);
    if (changed & PositionChange)
        emit control.positionChanged(state.position);
    emit control.stateChanged(state);
}

void Control::Impl::applyPending() {
    if (!core || pending.empty() || busy)
        return;
    if (inFlight == 0)
        busy = true;
    ++inFlight;
    const bool avail = pending.avail.value_or(streamsAvailable);
    const PlaybackState target = pending.state.value_or(state.playbackState);
    const UpdateRequest request = pending;
    pending = UpdateRequest{};
    const bool replaced = streamsChanged;
    if (streamsChanged) {
        core->setStreams(video, audio);
        streamsChanged = false;
    }
    // A halt of playback rests where the engine stopped, on the start of the
    // frame it shows, which may lie past the last position it reported.
    const bool haltsPlayback = state.playbackState == Playing && !request.pos && !replaced;

    const QSharedPointer<CoreControl> engine = core;
    if (target == Playing && avail) {
        setMediaState(MediaInUse);
        notifyStateChanges();
        startJob(request, request.frame.has_value(), [engine, request] { engine->restorePlayback(request); },
                 [this] { setPlaybackState(Playing); });
        return;
    }
    const auto finish = [this, request] {
        if (request.state)
            setPlaybackState(*request.state);
        setMediaState(video || audio ? MediaLoaded : NoMedia);
    };
    if (avail || state.mediaState == MediaInUse) {
        if (avail)
            setMediaState(MediaInUse);
        notifyStateChanges();
        startJob(request, request.frame.has_value() || haltsPlayback,
                 [engine, request] { engine->haltPlayback(request); }, finish);
        return;
    }
    finish();
    complete(request, request.frame.has_value(), nullptr);
}

void Control::Impl::startJob(const UpdateRequest& request, bool readPosition, std::function<void()> work,
                             std::function<void()> finish) {
    // The player's frames are waited on: what the job opens decodes with
    // more cores.
    auto waitedOn = [work = std::move(work)] {
        const WaitedOnThread mark;
        work();
    };
    asyncService->post(std::move(waitedOn), [this, request, readPosition, finish](std::exception_ptr failure) {
        if (failure) {
            // The engine is at rest after a failed job; nothing is in use.
            const QString message = describe(failure);
            LOG(ERROR) << "The player failed: " << message.toStdString();
            setPlaybackState(Paused);
            setMediaState(video || audio ? MediaLoaded : NoMedia);
            emit control.playbackFailed(message);
        } else {
            finish();
        }
        complete(request, readPosition, [this] {
            if (somethingPending())
                schedule();
        });
    });
}

void Control::Impl::complete(const UpdateRequest& request, bool readPosition, const std::function<void()>& again) {
    if (request.avail)
        streamsAvailable = *request.avail;
    if (readPosition && !somethingPending())
        setPosition(core->playingPosition());
    if (inFlight > 0 && --inFlight == 0)
        busy = false;
    notifyStateChanges();
    if (again)
        again();
}

}  // namespace Korvel::Player
