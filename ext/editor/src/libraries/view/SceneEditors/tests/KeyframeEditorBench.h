#pragma once

// A keyframe panel over the real controllers, the player's scene and the
// player's transport bar, whose playhead the panel follows and moves.
#include "SceneEditorBench.h"

#include "../KeyframeSceneTool.h"

#include <view/Player/PlayerControlPanel.h>
#include <widgets/EditSession/EditPlaybackTracker.h>
#include <logic/Playback/Controller.h>
#include <logic/Preview/Controller.inl>
#include <logic/Preview/SampleEngine.h>
#include <logic/Preview/SamplePictures.h>

#include <interface/Animation/Item.h>
#include <interface/Animation/Messages.h>
#include <interface/Composition/Marker.h>
#include <interface/Envelope/Transformation.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Playback/Object.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Object.h>
#include <interface/Transformation/Object.h>

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>

#include <utility>
#include <vector>

namespace SceneEditorTests {

using Key = TransformationKey;

inline Key key(double step, const QTransform& matrix = QTransform(), int opacity = 100) {
    Key made;
    made.step = step;
    made.value.matrix = Types::Transform::fromQTransform(matrix);
    made.value.opacity = opacity;
    return made;
}

inline TransformationEnvelope* envelopeOf(const std::vector<Key>& keys) {
    auto* made = new TransformationEnvelope;
    for (const Key& k : keys)
        made->addKeyValue(k);
    return made;
}

// The timeline's side of the envelope points: sends what a click on a point
// sends, and notes the points the editors name.
class EnvelopePoints : public PubSub::Subscriber<KeyEditRequest>,
                       public PubSub::Publisher<KeyEditRequest, KeyClearRequest> {
public:
    EnvelopePoints() : PubSub::Agent("EnvelopePoints") { subscribeAll(typeid(TransformationEnvelope).name()); }
    void select(const TransformationEnvelope* envelope, std::size_t index) {
        PubSub::publish(KeyEditRequest(envelope, index));
    }
    void clear(const TransformationEnvelope* envelope) { PubSub::publish(KeyClearRequest(envelope)); }
    void notify(const KeyEditRequest& request) override { heard.emplace_back(request.object, request.index); }

    std::vector<std::pair<const TransformationEnvelope*, std::size_t>> heard;
};

template <class Panel>
class KeyframeEditorBench : public SceneEditorBench<Panel> {
public:
    KeyframeEditorBench() {
        // The sample picture of the pan-and-zoom previews.
        EXPECT_TRUE(Preview::writeSamplePictures().empty());
        player.setComposition(this->bench.timeline->composition);
        this->panel.playbackTracker().setPlayback(player.playback());
        // The presets and the preview come on the first turn of the loop.
        TestSupport::settle();
    }

    const Timeline::ClipTiming& timing(const Timeline::Clip* clip) const {
        return std::as_const(this->bench.timeline->clips).at(clip);
    }
    long long playhead() const { return this->bench.timeline->composition->marker->position; }
    // Moves the playhead as the user does on the transport bar.
    void seek(long long time) {
        this->panel.playbackTracker().seekTo(time);
        TestSupport::settle();
    }

    Playback::Controller playbacks;
    // The owner of the pan-and-zoom previews, there before the panel offers
    // one.
    Preview::Controller<TransformationEnvelope> previews;
    PlayerControlPanel player;
    EnvelopePoints points;
};

}  // namespace SceneEditorTests
