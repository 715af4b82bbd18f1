#include "view/ClipEditors/SlowMotionControlEditor.h"

#include <view/Tools/ClipSpeed.h>

#include <interface/Timeline/Object.h>

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kNormal = 100;
constexpr int kSlowest = 10;

// The clip's speed in percent of the normal one, from its timing.
int percentOf(const Timeline::Clip* clip, const Timeline::ClipTiming& timing) {
    return static_cast<int>(std::lround(100.0 * ClipSpeed::speedOf(*clip, timing)));
}

}  // namespace

SlowMotionControlEditor::SlowMotionControlEditor(QWidget* parent)
    : ClipEditor(parent, Timeline::Clip::Video, "SlowMotionControlEditor"),
      speed_(new QSlider(Qt::Horizontal, this)),
      label_(new QLabel(this)),
      value_(new QLabel(this)) {
    speed_->setObjectName("speed");
    speed_->setRange(kSlowest, kNormal);
    speed_->setSingleStep(5);
    speed_->setPageStep(25);
    auto* layout = new QFormLayout(this);
    layout->addRow(label_, speed_);
    layout->addRow(value_);
    connect(speed_, &QSlider::valueChanged, this, [this](int percent) {
        value_->setText(QStringLiteral("%1%").arg(percent));
        requestApply();
    });
    showSpeed(kNormal);
    retranslate();
}

SlowMotionControlEditor::~SlowMotionControlEditor() = default;

void SlowMotionControlEditor::retranslate() {
    setHeaderText(tr("Slow motion"));
    label_->setText(tr("Speed"));
}

bool SlowMotionControlEditor::isApplied() const {
    const Timeline::Object* session = timeline();
    if (!session)
        return false;
    for (const Timeline::Clip* clip : clips()) {
        const auto timing = session->clips.find(clip);
        if (timing != session->clips.end() && timing->second.sourceDuration != clip->sourceDuration)
            return true;
    }
    return false;
}

bool SlowMotionControlEditor::canAccept(const Clips& clips) const {
    if (clips.empty())
        return false;
    for (const Timeline::Clip* clip : clips)
        if (clip->unlimitedDuration || clip->sourceDuration <= 0)
            return false;
    return true;
}

void SlowMotionControlEditor::clear() {
    setSpeed(kNormal);
    showSpeed(kNormal);
}

void SlowMotionControlEditor::load() {
    const Timeline::Clip* clip = currentClip();
    showSpeed(clip ? percentOf(clip, timeline()->clips.at(clip)) : kNormal);
}

void SlowMotionControlEditor::apply() { setSpeed(speed_->value()); }

void SlowMotionControlEditor::reset() { showSpeed(kNormal); }

void SlowMotionControlEditor::setSpeed(int percent) {
    const Timeline::Object* current = timeline();
    if (!current)
        return;
    bool changes = false;
    for (const Timeline::Clip* clip : clips()) {
        const auto timing = current->clips.find(clip);
        if (timing != current->clips.end() && ClipSpeed::hasSpeed(*clip, timing->second) &&
            percentOf(clip, timing->second) != percent)
            changes = true;
    }
    if (!changes)
        return;
    edits().editTimeline(current, [&](Timeline::Object& wanted) {
        for (const Timeline::Clip* clip : clips()) {
            const auto& timings = std::as_const(wanted).clips;
            const auto found = timings.find(clip);
            if (found == timings.end() || !ClipSpeed::hasSpeed(*clip, found->second))
                continue;
            Timeline::ClipTiming timing = found->second;
            ClipSpeed::setSpeed(*clip, timing, percent / 100.0);
            wanted.clips[clip] = timing;
        }
    });
}

void SlowMotionControlEditor::showSpeed(int percent) {
    const QSignalBlocker quiet(speed_);
    // A clip made faster elsewhere shows its own speed at the slider's end.
    speed_->setMaximum(std::max(kNormal, percent));
    speed_->setValue(percent);
    value_->setText(QStringLiteral("%1%").arg(speed_->value()));
}
