#pragma once

#include <interface/BeatDetection/Messages.h>
#include <interface/Playback/View.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Timeline/View.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

class BeatDetectionHelper;
class QWidget;

// Runs the beat detections that the beat tool asks for on its own
// subscription object, shows their progress in a progress window from the
// first report to the end, forwards the window's Cancel and logs failures.
// The requester hears the result on its subscription object itself. GUI
// thread only.
class BeatDetectionHandler : public QObject,
                             public Timeline::View,
                             public Playback::View,
                             public PubSub::Subscriber<BeatDetection::StartDetectionRequest> {
    Q_OBJECT

public:
    class ProgressHelper;

    explicit BeatDetectionHandler(QWidget* parent);
    ~BeatDetectionHandler() override;

    // Replace the followed playback and timeline; null follows none.
    void setPlayback(const Playback::Object* playback);
    void setTimeline(const Timeline::Object* timeline);

    void notify(const BeatDetection::StartDetectionRequest& request) override;

private slots:
    void controlBeatHelperState();
    void processProgress(int percent);

private:
    QPointer<ProgressHelper> progressHelper;
    QPointer<BeatDetectionHelper> beatHelper;
    const Playback::Object* playback_ = nullptr;
    const Timeline::Object* timeline_ = nullptr;
};
