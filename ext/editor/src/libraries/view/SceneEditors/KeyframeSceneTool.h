#pragma once

#include <view/Tools/AbstractSceneTool.h>

#include <interface/Animation/Item.h>
#include <interface/Animation/Messages.h>
#include <interface/Envelope/Transformation.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Transformation/Object.h>

#include <boost/optional.hpp>

#include <QtCore/QRectF>

#include <cstddef>
#include <memory>

namespace Korvel::Core {
class ScopedFunctionCall;
}
namespace Timeline {
class ClipTiming;
}

using TransformationEnvelope = Envelope::Transformation;
using TransformationKey = TransformationEnvelope::Key;
using KeyEditRequest = Animation::KeyValueEditRequest<TransformationEnvelope>;
using KeyClearRequest = Animation::ClearRequest<TransformationEnvelope>;

// A scene tool that edits one key of a transformation envelope of its clip
// on the player's scene. The key to edit is chosen by request (the
// timeline's envelope points send them); the tool maps timeline times to
// envelope steps, keeps the scene while a reload only echoes its own apply,
// and leaves the key on any move of the playhead. The panel supplies its
// envelope, its scene items and its enabling refresh.
class KeyframeSceneTool : public AbstractSceneTool,
                          public PubSub::Subscriber<KeyEditRequest, KeyClearRequest>,
                          public PubSub::Publisher<KeyEditRequest> {
    Q_OBJECT
public:
    explicit KeyframeSceneTool(QWidget* parent = nullptr);
    ~KeyframeSceneTool() override;

    // The step of a timeline time on the current clip's source; -1 without
    // a current clip.
    double position2step(long long t) const;
    // The timeline time of a step; -1 without a current clip.
    long long step2position(double s) const;
    // Ten milliseconds of the current clip's source, in steps.
    double minimumKeyDistance() const;
    // Whether a distance in steps is more than, or at least, the key
    // distance; steps carry rounding, so 10 ms counts as the key distance.
    bool beyondKeyDistance(double distance) const;
    bool reachesKeyDistance(double distance) const;

    // Whether the next load must rebuild the scene.
    bool hasSignificantChanges() const;
    const boost::optional<std::size_t>& editedKey() const { return editedKeyIndex; }

    // One enabled clip of the session's timeline, on a track that is on,
    // showing video (or, when `overlays`, an overlay).
    bool acceptsClip(const std::set<const Timeline::Clip*>& clips, bool overlays) const;
    // The panel's envelope of the current clip; null without one.
    const TransformationEnvelope* currentEnvelope() const;
    // The key before the edited one, once the edited one is left out; none
    // without an edited key or before the first.
    boost::optional<TransformationKey> keyBeforeEdited() const;

    void notify(const KeyEditRequest& request) override;
    void notify(const KeyClearRequest& request) override;
    using Composition::SnapshotConsumer::notify;

public slots:
    void load() override;
    void apply() override;
    void reset() override;

protected:
    // The envelope the panel edits, read from and written to a clip.
    virtual const TransformationEnvelope* envelopeOf(const Timeline::Clip* clip) const = 0;
    virtual void setEnvelope(Timeline::Clip& clip, const TransformationEnvelope* envelope) const = 0;
    // Enables the panel's controls for the playhead and the clip.
    virtual void refreshView() = 0;
    // Builds the items of the edited key; runs under the lock.
    virtual void buildScene(const TransformationKey& key) = 0;
    // Takes the items off; then clearSceneState().
    virtual void resetScene() = 0;
    virtual bool hasSceneItems() const = 0;
    // The edited key's value as the scene shows it now.
    virtual Transformation::Object sceneValue(const TransformationKey& key) const = 0;
    // Runs at the end of each reset.
    virtual void afterReset() {}

    // Forgets the value last applied and gives the view padding back.
    void clearSceneState();
    // The current clip's place on its timeline; null without a current clip.
    const Timeline::ClipTiming* currentTiming() const;
    // Commits the clip with the envelope (taken over; null removes it), and
    // with `edit` run on the edited copy.
    void commitEnvelope(const Timeline::Clip* clip, const TransformationEnvelope* envelope,
                        const std::function<void(Timeline::Clip&)>& edit = {});
    // Makes the key at `step` of the clip's new envelope the edited key.
    void publishNewKey(const TransformationEnvelope* envelope, double step);

    QRectF sceneRect;

private:
    void onPlaybackStateChanged();

    boost::optional<std::size_t> editedKeyIndex;
    boost::optional<double> editedKeyStep;
    boost::optional<Transformation::Object> appliedValue;
    std::unique_ptr<Korvel::Core::ScopedFunctionCall> paddingGuard;
};
