#pragma once

#include <interface/Composition/MarkerView.h>
#include <interface/Composition/RangeView.h>
#include <interface/Playback/Details/ObjectViewBase.h>
#include <interface/Playback/Messages.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QMap>
#include <QtCore/QObject>

#include <memory>

namespace Korvel::Player {
class Control;
}

namespace Playback {

// Owns every playback object. Each gets an engine with one player control;
// the controller asks the stream providers for the playback's streams, hands
// the control the renderers linked to the outputs that show the playback,
// keeps the playhead marker and the control's position in step both ways,
// and lets one playback play at a time. GUI thread only.
class Controller : public QObject,
                   public Details::ObjectViewBase,
                   public Composition::MarkerView,
                   public Composition::RangeView,
                   public PubSub::Subscriber<FrameSeekRequest> {
    Q_OBJECT

public:
    class Engine;
    template <class M, class I>
    class StreamConsumer;
    template <class O, class R>
    class RenderConsumer;

    Controller();
    ~Controller() override;

    // The control of an owned playback; null for others.
    Korvel::Player::Control* control(const Playback::Object* playback) const;

    // Called by the consumers.
    void streamChanged(Engine* engine);
    void rendererChanged(Engine* engine);
    Engine* engineOf(const Playback::Object* playback) const { return playbacks.value(playback); }

signals:
    void isBusy();
    void isIdle();

protected:
    void addRequested(Playback::Object* playback) override;
    void removeRequested(Playback::Object* playback) override;
    void playbackChanged(const Playback::Object* playback, const Playback::Object* old) override;
    using Details::ObjectViewBase::playbackChanged;

    void markerChanged(const Composition::Marker* marker) override;
    using Composition::MarkerView::markerChanged;
    void markerRemoved(const Composition::Marker* marker) override;
    using Composition::MarkerView::markerRemoved;
    void rangeChanged(const Composition::Range* range) override;
    using Composition::RangeView::rangeChanged;
    void rangeRemoved(const Composition::Range* range) override;
    using Composition::RangeView::rangeRemoved;

    void notify(const FrameSeekRequest& request) override;

private:
    struct Consumers;

    void markerSet(const Playback::Object* playback, const Composition::Marker* old);
    void rangeSet(const Playback::Object* playback, const Composition::Range* old);
    void stateChanged(Engine* engine, bool playing);
    void positionChanged(Engine* engine);
    void updateBounding(Engine* engine);
    void tryStateChange(Engine* engine);
    void bind(Engine* engine);
    void unbind(Engine* engine);
    void checkBusy();
    void controlPositionChanged(Engine* engine, long long ms);
    void mediaStateChanged(Engine* engine, int state);
    void updatePosition(Engine* engine, long long t);
    void setWaiting(const Playback::Object* playback, bool waiting);

    QMap<const Playback::Object*, Engine*> playbacks;
    QMap<const Composition::Marker*, const Playback::Object*> markerPlaybacks;
    QMap<const Composition::Range*, const Playback::Object*> boundRanges;
    bool busyReported = false;
    std::unique_ptr<Consumers> consumers;
};

}  // namespace Playback
