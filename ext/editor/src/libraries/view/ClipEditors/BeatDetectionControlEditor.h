#pragma once

#include "view/ClipEditors/ClipEditor.h"

#include <interface/BeatDetection/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <memory>

class QLabel;
class QPushButton;
class QSlider;

// The beat detection panel of an audio clip: its button asks for the beats
// of the clip's audio (the beat tool's handler runs the detection), and
// the rhythm found is attached to the clip with the interval of the
// accuracy slider, the least distance in milliseconds between shown beats.
class BeatDetectionControlEditor : public ClipEditor,
                                   public PubSub::Publisher<BeatDetection::StartDetectionRequest>,
                                   public PubSub::Subscriber<BeatDetection::DetectionNotification> {
    Q_OBJECT
public:
    explicit BeatDetectionControlEditor(QWidget* parent);
    ~BeatDetectionControlEditor() override;

    void retranslate() override;
    bool isApplied() const override;
    // One clip whose file has audio.
    bool canAccept(const Clips& clips) const override;

    // Ends a detection: re-enables the detect button and attaches the
    // rhythm found, or tells that there was none (unless cancelled).
    void notify(const BeatDetection::DetectionNotification& message) override;

public slots:
    void load() override;
    // Sets the interval of the rhythm on the current clip.
    void apply() override;
    void reset() override;
    void clear() override;
    // Starts a detection of the current clip's audio.
    void detect();

private:
    void showInterval(long long interval);
    void endSubscription();

    QPushButton* detect_;
    QSlider* accuracy_;
    QLabel* accuracyLabel_;
    std::unique_ptr<BeatDetection::SubscriptionObject> subscription_;
    // The clip whose audio is being analysed.
    const Timeline::Clip* analysed_ = nullptr;
};
