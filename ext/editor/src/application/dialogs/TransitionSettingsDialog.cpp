#include "dialogs/TransitionSettingsDialog.h"

#include "dialogs/TransitionSettingsDialogForm.h"

#include <interface/PubSub/Publisher.h>
#include <interface/Serialize/Cloner.h>
#include <interface/Statistics/Messages.h>
#include <interface/Timeline/Clip.h>
#include <interface/Transition/Object.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>
#include <util/Scheduler.h>
#include <widgets/Workaround/Ui.h>

#include <QtCore/QEvent>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

#include <cstdint>
#include <set>
#include <utility>

namespace {

// Publishes the dialog's usage events for the length of one opening.
class StatisticsHelper
    : public PubSub::Publisher<Statistics::WidgetInteractionNotification, Statistics::TransitionInspectorDone> {
public:
    StatisticsHelper() : PubSub::Agent("TransitionSettingsDialog::StatisticsHelper") {}
};

long long msecsOf(const QTime& time) { return QTime(0, 0).msecsTo(time); }

QTime timeOf(long long msecs) { return QTime(0, 0).addMSecs(static_cast<int>(msecs)); }

void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

}  // namespace

struct TransitionSettingsDialog::Impl {
    explicit Impl(TransitionSettingsDialog* dialog) : applyScheduler(dialog, &TransitionSettingsDialog::applySettings, 200) {}

    // Set while the dialog fills its own controls; nests.
    class UpdateGuard {
    public:
        void enter() {
            if (depth_++ == 0)
                set_ = true;
        }
        void leave() {
            if (depth_ != 0 && --depth_ == 0)
                set_ = false;
        }
        bool isSet() const { return set_; }

    private:
        bool set_ = false;
        std::int64_t depth_ = 0;
    };

    // Runs `work` with the guard set.
    template <class Work>
    void guarded(Work&& work) {
        updateGuard.enter();
        std::forward<Work>(work)();
        updateGuard.leave();
    }

    Ui_TransitionSettingsDialog ui;
    QButtonGroup* strategyGroup = nullptr;
    std::set<const Timeline::Clip*> inspectedClips;
    std::set<QObject*> pendingChanges;
    Korvel::Util::Scheduler<TransitionSettingsDialog> applyScheduler;
    UpdateGuard updateGuard;
    const Timeline::Object* timeline = nullptr;
};

TransitionSettingsDialog::TransitionSettingsDialog(QWidget* parent)
    : PubSub::Agent("TransitionSettingsDialog"), QDialog(parent), impl_(std::make_unique<Impl>(this)) {
    impl_->strategyGroup = new QButtonGroup(this);
    Ui_TransitionSettingsDialog& ui = impl_->ui;
    ui.setupUi(this);
    Workaround::Ui::apply(this);

    QPushButton* defaults = ui.buttonBox->button(QDialogButtonBox::RestoreDefaults);
    defaults->setProperty("SubStyle", QStringLiteral("RestoreDefaults"));
    defaults->setProperty("styleHint", QStringLiteral("left"));
    repolish(defaults);

    impl_->strategyGroup->addButton(ui.strategySmart, static_cast<int>(Transition::OverlapStrategy::Smart));
    impl_->strategyGroup->addButton(ui.strategyFreeze, static_cast<int>(Transition::OverlapStrategy::Freeze));
    impl_->strategyGroup->addButton(ui.strategyStretch, static_cast<int>(Transition::OverlapStrategy::Stretch));
    impl_->strategyGroup->setExclusive(true);
    connect(impl_->strategyGroup, &QButtonGroup::idClicked, this, [this](int) { recordChange(impl_->strategyGroup); });
    connect(defaults, &QPushButton::clicked, this, &TransitionSettingsDialog::restoreDefaults);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TransitionSettingsDialog::~TransitionSettingsDialog() = default;

void TransitionSettingsDialog::setTimeline(const Timeline::Object* timeline) {
    if (impl_->timeline)
        timelineForget(impl_->timeline);
    impl_->timeline = timeline;
    if (timeline)
        timelineObserve(timeline);
}

void TransitionSettingsDialog::showTransitionInspector(const Timeline::Clip* clip) {
    StatisticsHelper statistics;
    PubSub::publish(Statistics::WidgetInteractionNotification("TRANSITION_SETTINGS_CLICKED"));
    impl_->inspectedClips.insert(clip);
    resetDialogState();
    setWindowTitle(tr("Transition Properties"));
    impl_->guarded([this] { fillTransitionBlock(); });
    startTransaction(impl_->timeline);
    if (exec() == QDialog::Accepted) {
        // Edits still waiting for the timer belong to this step too.
        applySettings();
        const Ui_TransitionSettingsDialog& ui = impl_->ui;
        PubSub::publish(Statistics::TransitionInspectorDone(
            msecsOf(ui.transitionDurationEdit->time()), ui.applyToAllTransitions->isChecked(),
            static_cast<Transition::OverlapStrategy>(impl_->strategyGroup->checkedId())));
        commitTransaction(impl_->timeline);
    } else {
        impl_->pendingChanges.clear();
        rollbackTransaction(impl_->timeline);
    }
    impl_->inspectedClips.clear();
}

void TransitionSettingsDialog::restoreDefaults() {
    impl_->guarded([this] {
        const Ui_TransitionSettingsDialog& ui = impl_->ui;
        const auto snapshot = impl_->timeline->clips;
        std::set<const Timeline::Clip*> targets;
        if (ui.applyToAllTransitions->checkState() == Qt::Checked) {
            for (const auto& entry : snapshot)
                targets.insert(entry.first);
        } else if (ui.applyToAllTransitions->checkState() == Qt::Unchecked) {
            targets = impl_->inspectedClips;
        }
        if (!targets.empty()) {
            auto chain = timelineChange(impl_->timeline);
            for (const Timeline::Clip* clip : targets) {
                const auto timing = snapshot.find(clip);
                if (clip->transition && timing != snapshot.end() &&
                    timing->second.transitionHalf != Timeline::Clip::DEFAULT_TRANSITION_HALF_DURATION)
                    chain->clips.at(clip).transitionHalf = Timeline::Clip::DEFAULT_TRANSITION_HALF_DURATION;
            }
        }
        for (const Timeline::Clip* clip : std::set<const Timeline::Clip*>(impl_->inspectedClips))
            setTransitionStrategy(clip, Transition::OverlapStrategy::Smart);
        resetDialogState();
    });
}

void TransitionSettingsDialog::changeTransitionDuration(const QTime&) {
    recordChange(impl_->ui.transitionDurationEdit);
}

void TransitionSettingsDialog::removeTransition() { recordChange(impl_->ui.removeTransitionButton); }

void TransitionSettingsDialog::applyTransitionDurationToAll() { recordChange(impl_->ui.transitionDurationEdit); }

void TransitionSettingsDialog::updateInspector() {
    if (impl_->inspectedClips.empty())
        return;
    fillTransitionBlock();
    if (impl_->ui.transitionFrame->isHidden())
        accept();
}

void TransitionSettingsDialog::showStrategyTooltip() {
    QToolTip::showText(QCursor::pos(),
                       tr("Smart - use trimmed media when available, and freeze as fallback.\n"
                          "Freeze - last frame of clip is shown during the transition.\n"
                          "Stretch - stretch content to fill the transition."),
                       impl_->ui.strategyHelp);
}

void TransitionSettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    adjustSize();
    setMinimumSize(size());
    setMaximumSize(size());
}

void TransitionSettingsDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        impl_->ui.retranslateUi(this);
    QDialog::changeEvent(event);
}

void TransitionSettingsDialog::timelineChanged() {
    QTimer::singleShot(0, this, &TransitionSettingsDialog::updateInspector);
}

void TransitionSettingsDialog::recordChange(QObject* control) {
    if (impl_->updateGuard.isSet())
        return;
    impl_->pendingChanges.insert(control);
    impl_->applyScheduler.schedule();
}

void TransitionSettingsDialog::applySettings() {
    std::set<QObject*>& pending = impl_->pendingChanges;
    if (pending.empty())
        return;
    if (impl_->inspectedClips.empty()) {
        pending.clear();
        return;
    }
    const Ui_TransitionSettingsDialog& ui = impl_->ui;
    if (pending.count(ui.removeTransitionButton)) {
        const Timeline::Clip* clip = *impl_->inspectedClips.begin();
        if (clip->transition) {
            clipChange(clip)->transition = nullptr;
            timelineChange(impl_->timeline)->clips.at(clip).transitionHalf = 0;
        }
        pending.clear();
        return;
    }
    if (pending.count(impl_->strategyGroup))
        for (const Timeline::Clip* clip : std::set<const Timeline::Clip*>(impl_->inspectedClips))
            setTransitionStrategy(clip, static_cast<Transition::OverlapStrategy>(impl_->strategyGroup->checkedId()));
    {
        auto chain = timelineChange(impl_->timeline);
        if (pending.count(ui.transitionDurationEdit)) {
            const long long half = msecsOf(ui.transitionDurationEdit->time()) / 2;
            std::set<const Timeline::Clip*> targets;
            if (ui.applyToAllTransitions->isChecked()) {
                for (const auto& entry : std::as_const(chain->clips))
                    targets.insert(entry.first);
            } else {
                targets = impl_->inspectedClips;
            }
            for (const Timeline::Clip* clip : targets)
                if (clip->transition && std::as_const(chain->clips).count(clip))
                    chain->clips.at(clip).transitionHalf = half;
        }
    }
    pending.clear();
}

void TransitionSettingsDialog::fillTransitionBlock() {
    Ui_TransitionSettingsDialog& ui = impl_->ui;
    const Timeline::Clip* first = nullptr;
    for (const Timeline::Clip* clip : impl_->inspectedClips)
        if (clip->transition) {
            first = clip;
            break;
        }
    ui.transitionFrame->setVisible(first != nullptr);
    if (!first)
        return;

    QStringList names;
    for (const Timeline::Clip* clip : impl_->inspectedClips)
        names << (clip->transition ? QString(Translator::translate(clip->transition->tag)) : QString());
    names.removeDuplicates();
    names.removeAll(QString());
    const QString joined = names.join(QStringLiteral(", "));
    ui.transitionNameLabel->setText(
        QFontMetrics(ui.transitionNameLabel->font())
            .elidedText(joined, Qt::ElideRight, ui.transitionNameLabel->maximumWidth()));
    ui.transitionNameLabel->setToolTip(
        QFontMetrics(ui.transitionNameLabel->font()).elidedText(joined, Qt::ElideRight, maximumWidth()));

    const auto& clips = std::as_const(impl_->timeline->clips);
    const auto halfOf = [&clips](const Timeline::Clip* clip) {
        const auto timing = clips.find(clip);
        return timing == clips.end() ? 0LL : timing->second.transitionHalf;
    };
    const long long firstHalf = halfOf(first);
    bool agree = true;
    for (const Timeline::Clip* clip : impl_->inspectedClips)
        if (clip->transition && halfOf(clip) != firstHalf)
            agree = false;
    ui.transitionDurationEdit->setProperty("styleHint", agree ? QStringLiteral("normal") : QStringLiteral("undefined"));
    repolish(ui.transitionDurationEdit);
    ui.transitionDurationEdit->setTime(
        timeOf(2 * (agree ? firstHalf : Timeline::Clip::DEFAULT_TRANSITION_HALF_DURATION)));
    ui.transitionDurationEdit->setMinimumTime(timeOf(Timeline::Clip::MIN_DURATION));

    if (QAbstractButton* button = impl_->strategyGroup->button(static_cast<int>(first->transition->strategy)))
        button->setChecked(true);
}

void TransitionSettingsDialog::setTransitionStrategy(const Timeline::Clip* clip, Transition::OverlapStrategy strategy) {
    if (!clip->transition || clip->transition->strategy == strategy)
        return;
    Serialize::Cloner cloner;
    Transition::Object* copy = cloner.clone(clip->transition);
    if (!copy)
        return;
    copy->strategy = strategy;
    clipChange(clip)->transition = copy;
}

void TransitionSettingsDialog::resetDialogState() {
    Ui_TransitionSettingsDialog& ui = impl_->ui;
    ui.transitionFrame->hide();
    ui.transitionDurationEdit->clearFocus();
    ui.transitionDurationEdit->setCurrentSection(QDateTimeEdit::SecondSection);
    ui.applyToAllTransitions->setChecked(false);
    ui.strategySmart->setChecked(true);
}
