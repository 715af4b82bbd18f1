#include "view/ClipEditors/BeatDetectionControlEditor.h"

#include <interface/BeatDetection/Object.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Timeline/Object.h>
#include <util/Dialog/Dialog.h>

#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

namespace {

const long long kDefaultInterval = BeatDetection::Object().interval;

}  // namespace

BeatDetectionControlEditor::BeatDetectionControlEditor(QWidget* parent)
    : PubSub::Agent("BeatDetectionControlEditor"),
      ClipEditor(parent, Timeline::Clip::Audio, "BeatDetectionControlEditor"),
      detect_(new QPushButton(this)),
      accuracy_(new QSlider(Qt::Horizontal, this)),
      accuracyLabel_(new QLabel(this)) {
    detect_->setObjectName("detect");
    detect_->setProperty("statisticsEvent", QStringLiteral("BEAT_DETECTION_CLICKED"));
    accuracy_->setObjectName("accuracy");
    accuracy_->setRange(250, 4000);
    accuracy_->setSingleStep(250);
    accuracy_->setPageStep(500);
    showInterval(kDefaultInterval);
    auto* layout = new QFormLayout(this);
    layout->addRow(accuracyLabel_, accuracy_);
    layout->addRow(detect_);
    connect(detect_, &QPushButton::clicked, this, &BeatDetectionControlEditor::detect);
    connect(accuracy_, &QSlider::valueChanged, this, [this] { requestApply(); });
    retranslate();
}

BeatDetectionControlEditor::~BeatDetectionControlEditor() { endSubscription(); }

void BeatDetectionControlEditor::retranslate() {
    setHeaderText(tr("Beat detection"));
    detect_->setText(tr("Detect beats"));
    accuracyLabel_->setText(tr("Accuracy"));
}

bool BeatDetectionControlEditor::isApplied() const {
    for (const Timeline::Clip* clip : clips())
        if (clip->rhythm)
            return true;
    return false;
}

bool BeatDetectionControlEditor::canAccept(const Clips& clips) const {
    return clips.size() == 1 && !(*clips.begin())->file->audioTracks.empty();
}

void BeatDetectionControlEditor::detect() {
    const Timeline::Clip* clip = currentClip();
    if (!clip || !clip->file || clip->file->audioTracks.empty())
        return;
    endSubscription();
    subscription_ = std::make_unique<BeatDetection::SubscriptionObject>();
    subscribe(subscription_.get());
    analysed_ = clip;
    detect_->setEnabled(false);
    PubSub::publish(BeatDetection::StartDetectionRequest(subscription_.get(), clip->file->audioTracks.front()));
}

void BeatDetectionControlEditor::notify(const BeatDetection::DetectionNotification& message) {
    if (!subscription_ || message.object != subscription_.get())
        return;
    if (message.state != Progress::Failed && message.state != Progress::Cancelled &&
        message.state != Progress::Finished)
        return;
    detect_->setEnabled(true);
    unsubscribe(subscription_.get());
    // The rhythm goes to the clip it was found in, as long as that clip is
    // still on the timeline.
    const Timeline::Clip* clip = analysed_;
    analysed_ = nullptr;
    if (message.rhythm) {
        if (!timeline() || !timeline()->clips.count(clip))
            return;
        auto* rhythm = new BeatDetection::Object(*message.rhythm);
        rhythm->interval = accuracy_->value();
        edits().editClip(clip, [rhythm](Timeline::Clip& wanted) { wanted.rhythm = rhythm; });
        return;
    }
    if (message.state == Progress::Cancelled)
        return;
    QTimer::singleShot(0, this, [] {
        Dialog::showWarning(tr("No beats detected"), tr("Could not detect any beats in the selected audio file."));
    });
}

void BeatDetectionControlEditor::clear() {
    for (const Timeline::Clip* clip : clips())
        if (clip->rhythm)
            edits().editClip(clip, [](Timeline::Clip& wanted) { wanted.rhythm = nullptr; });
    showInterval(kDefaultInterval);
}

void BeatDetectionControlEditor::load() {
    const Timeline::Clip* clip = currentClip();
    showInterval(clip && clip->rhythm ? clip->rhythm->interval : kDefaultInterval);
}

void BeatDetectionControlEditor::apply() {
    const Timeline::Clip* clip = currentClip();
    if (!clip || !clip->rhythm || clip->rhythm->interval == accuracy_->value())
        return;
    auto* rhythm = new BeatDetection::Object(*clip->rhythm);
    rhythm->interval = accuracy_->value();
    edits().editClip(clip, [rhythm](Timeline::Clip& wanted) { wanted.rhythm = rhythm; });
}

void BeatDetectionControlEditor::reset() { showInterval(kDefaultInterval); }

void BeatDetectionControlEditor::showInterval(long long interval) {
    const QSignalBlocker quiet(accuracy_);
    accuracy_->setValue(static_cast<int>(interval));
}

void BeatDetectionControlEditor::endSubscription() {
    if (subscription_)
        unsubscribe(subscription_.get());
    subscription_.reset();
}
