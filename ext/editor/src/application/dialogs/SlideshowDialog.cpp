#include "dialogs/SlideshowDialog.h"

#include "dialogs/SlideshowDialogForm.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/ItemFetcher.h>
#include <interface/Serialize/Cloner.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Messages.h>
#include <interface/Transition/Object.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>
#include <widgets/Workaround/Ui.h>

#include <QtCore/QMap>
#include <QtCore/QTime>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

namespace {

long long msecsOf(const QTime& time) { return QTime(0, 0).msecsTo(time); }

QTime timeOf(long long msecs) { return QTime(0, 0).addMSecs(static_cast<int>(msecs)); }

// Milliseconds since midnight; 0 when the clock gives no valid time.
std::uint64_t seedOfNow() {
    const QTime now = QTime::currentTime();
    return now.isValid() ? static_cast<std::uint64_t>(now.msecsSinceStartOfDay()) : 0;
}

}  // namespace

struct SlideshowDialog::Impl {
    // The transition that the current item gives: null for "No transitions",
    // a fresh draw for "Random transitions" (null when no transition is
    // listed, as there is nothing to draw from).
    const Transition::Object* choose(std::mt19937_64& generator) const {
        const int data = ui.transitions->currentData().toInt();
        if (data == NO_TRANSITIONS)
            return nullptr;
        if (data == RANDOM_TRANSITIONS) {
            if (transitionList.empty())
                return nullptr;
            std::uniform_int_distribution<std::size_t> draw(0, transitionList.size() - 1);
            return transitionList[draw(generator)];
        }
        return data >= 0 && static_cast<std::size_t>(data) < transitionList.size() ? transitionList[data] : nullptr;
    }

    Ui_SlideshowDialog ui;
    std::deque<const Transition::Object*> transitionList;
    const Timeline::Object* timeline = nullptr;
};

SlideshowDialog::SlideshowDialog(QWidget* parent)
    : PubSub::Agent("SlideshowDialog"), QDialog(parent), impl_(std::make_unique<Impl>()) {
    Ui_SlideshowDialog& ui = impl_->ui;
    ui.setupUi(this);
    Workaround::Ui::apply(this);
    loadTransitions();
    const QTime shortest = timeOf(Timeline::Clip::MIN_DURATION);
    ui.transitoinDuration->setMinimumTime(shortest);
    ui.slideDuration->setMinimumTime(shortest);
    ui.slideDuration->setTime(timeOf(4000));
    ui.transitoinDuration->setTime(timeOf(2 * Timeline::Clip::DEFAULT_TRANSITION_HALF_DURATION));
    ui.transitoinDuration->clearFocus();
    ui.slideDuration->clearFocus();
    ui.buttonBox->button(QDialogButtonBox::Ok)->setProperty("statisticsEvent", "TRANSITION_WIZARD_STARTED");
}

SlideshowDialog::~SlideshowDialog() = default;

void SlideshowDialog::setTimeline(const Timeline::Object* timeline) {
    if (impl_->timeline)
        timelineForget(impl_->timeline);
    impl_->timeline = timeline;
    if (timeline)
        timelineObserve(timeline);
    updateSlideDurationAvailability();
}

void SlideshowDialog::accept() {
    const Timeline::Object* timeline = impl_->timeline;
    if (!timeline) {
        QDialog::accept();
        return;
    }
    const Ui_SlideshowDialog& ui = impl_->ui;
    const long long slide = msecsOf(ui.slideDuration->time());
    const long long transition = msecsOf(ui.transitoinDuration->time());
    std::mt19937_64 generator(seedOfNow());
    const bool withTransitions = impl_->choose(generator) != nullptr;

    // Every transition goes first.
    std::vector<const Timeline::Clip*> all;
    for (const auto& entry : std::as_const(timeline->clips))
        all.push_back(entry.first);
    for (const Timeline::Clip* clip : all)
        clipChange(clip)->transition = nullptr;
    {
        auto chain = timelineChange(timeline);
        for (const Timeline::Clip* clip : all)
            if (std::as_const(chain->clips).count(clip))
                chain->clips.at(clip).transitionHalf = 0;
    }

    // Still images of the main video track become slides.
    {
        auto chain = timelineChange(timeline);
        std::vector<const Timeline::Clip*> stills;
        for (const auto& [clip, timing] : std::as_const(chain->clips))
            if (clip->type == Timeline::Clip::Video && clip->unlimitedDuration &&
                timing.track == TrackTypes::MainVideo)
                stills.push_back(clip);
        for (const Timeline::Clip* clip : stills)
            chain->clips.at(clip).duration = slide;
    }

    if (withTransitions) {
        std::vector<const Timeline::Clip*> mains;
        for (const auto& [clip, timing] : std::as_const(timeline->clips))
            if (timing.track == TrackTypes::MainVideo && clip->type == Timeline::Clip::Video)
                mains.push_back(clip);
        const long long half = transition / 2;
        for (const Timeline::Clip* clip : mains) {
            const Transition::Object* chosen = impl_->choose(generator);
            if (!chosen)
                continue;
            Serialize::Cloner cloner;
            Timeline::TransitionAddRequest request(timeline);
            request.clip = clip;
            request.transition = cloner.clone(chosen);
            request.halfDuration = half;
            PubSub::publish(request);
        }
        auto chain = timelineChange(timeline);
        for (const Timeline::Clip* clip : mains)
            if (std::as_const(chain->clips).count(clip))
                chain->clips.at(clip).transitionHalf = half;
    }
    QDialog::accept();
}

void SlideshowDialog::updateTransitionDurationAvailability(int index) {
    const Ui_SlideshowDialog& ui = impl_->ui;
    const bool enabled = ui.transitions->itemData(index).toInt() != NO_TRANSITIONS;
    ui.labelTransitionDuration->setEnabled(enabled);
    ui.transitoinDuration->setEnabled(enabled);
}

void SlideshowDialog::updateSlideDurationAvailability() {
    if (!impl_->timeline)
        return;
    const auto& clips = std::as_const(impl_->timeline->clips);
    const bool stills = std::any_of(clips.begin(), clips.end(), [](const auto& entry) {
        return entry.first->type == Timeline::Clip::Video && entry.first->unlimitedDuration;
    });
    impl_->ui.labelSlideDuration->setEnabled(stills);
    impl_->ui.slideDuration->setEnabled(stills);
}

void SlideshowDialog::updateDuration(const QTime&) {
    QTimeEdit* edit = impl_->ui.transitoinDuration;
    const long long slide = msecsOf(impl_->ui.slideDuration->time());
    const long long wanted = msecsOf(edit->time());
    const long long held = std::max(Timeline::Clip::MIN_DURATION, std::min(wanted, slide - Timeline::Clip::MIN_DURATION));
    const bool blocked = edit->blockSignals(true);
    edit->setTime(timeOf(held));
    edit->blockSignals(blocked);
}

void SlideshowDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    adjustSize();
    setMinimumSize(size());
    setMaximumSize(size());
}

void SlideshowDialog::loadTransitions() {
    impl_->transitionList = EditorCollection::ItemFetcher<Transition::Object>().fetchItems(
        EditorCollection::CollectionID::TRANSITIONS, std::string());
    QComboBox* box = impl_->ui.transitions;
    box->clear();
    box->addItem(tr("Random transitions"), RANDOM_TRANSITIONS);
    box->addItem(tr("No transitions"), NO_TRANSITIONS);
    box->insertSeparator(box->count());
    // A later transition of the same name replaces an earlier one.
    QMap<QString, int> byName;
    for (std::size_t i = 0; i < impl_->transitionList.size(); ++i)
        byName.insert(Translator::translate(impl_->transitionList[i]->tag), static_cast<int>(i));
    for (auto entry = byName.cbegin(); entry != byName.cend(); ++entry)
        box->addItem(entry.key(), entry.value());
    box->setCurrentIndex(0);
}
