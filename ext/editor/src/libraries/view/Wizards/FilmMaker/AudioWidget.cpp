#include "view/Wizards/FilmMaker/AudioWidget.h"

#include "view/Wizards/FilmMaker/SimpleAudioListModel.h"

#include <util/ScopedFlagInvert.h>
#include <widgets/KLabel.h>
#include <widgets/KTimelineSlider.h>

#include <qtaids/WidgetStyle.h>

#include <QtCore/QEvent>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace FilmMaker {

namespace {
using State = SimpleAudioListModel::Description::PlayingState;
}

template <class Form>
AudioWidget<Form>::AudioWidget(QWidget* parent)
    : AbstractItemWidget(parent), loadingScheduler(this, &AudioWidget::loading, 500) {
    ui.setupUi(this);
    KTimelineSlider* slider = ui.timeSlider;
    connect(slider, &QSlider::valueChanged, this, [slider](int value) {
        KSlider::Range played;
        played.from = slider->minimum();
        played.to = value;
        slider->setRanges({played});
    });
    connect(slider, &KTimelineSlider::timeChanged, this, [this](long long time) { setPosition(time); });
    connect(ui.playButton, &QToolButton::clicked, this, [this] { togglePlaying(); });
    connect(ui.nameLabel, &KLabel::clicked, this, [this] { togglePlaying(); });
}

template <class Form>
void AudioWidget<Form>::updateView(const QModelIndex& index) {
    state = index.model() ? index.data(SimpleAudioListModel::PlayingStateRole).toInt() : 0;
    {
        Korvel::Util::ScopedFlagInvert guard(updatingView);
        innerUpdate(index);
        updatePlayingView(index);
        loadingScheduler.schedule();
    }
    emit sizeHintChanged(index);
}

template <class Form>
void AudioWidget<Form>::updatePlayingView(const QModelIndex&) {
    const bool stopped = state == State::Stopped || state == State::StopRequested;
    Korvel::Util::ApplyWidgetStyle(ui.playButton, stopped ? QStringLiteral("play") : QStringLiteral("stop"),
                                   "styleHint");
}

template <class Form>
void AudioWidget<Form>::loading() {
    const bool waiting = state == State::PlayRequested || state == State::StopRequested;
    ui.stackedWidget->setCurrentWidget(waiting ? ui.waitingPage : ui.playingPage);
}

template <class Form>
void AudioWidget<Form>::togglePlaying() {
    queueEdit([](QAbstractItemModel* model, const QModelIndex& index) {
        const int current = index.data(SimpleAudioListModel::PlayingStateRole).toInt();
        const State next = (current == State::Playing || current == State::PlayRequested) ? State::StopRequested
                                                                                          : State::PlayRequested;
        model->setData(index, QVariant::fromValue(next), SimpleAudioListModel::PlayingStateRole);
    });
}

template <class Form>
void AudioWidget<Form>::setPosition(long long position) {
    if (updatingView)
        return;
    queueEdit([position](QAbstractItemModel* model, const QModelIndex& index) {
        if (index.data(SimpleAudioListModel::PlayingStateRole).toInt() == State::Stopped)
            model->setData(index, static_cast<int>(State::PlayRequested), SimpleAudioListModel::PlayingStateRole);
        model->setData(index, QVariant::fromValue<qint64>(position), SimpleAudioListModel::PositionRole);
    });
}

template <class Form>
void AudioWidget<Form>::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    AbstractItemWidget::changeEvent(event);
}

template class AudioWidget<Ui::AudioPlaybackWidget>;
template class AudioWidget<Ui::AudioThemeWidget>;

}  // namespace FilmMaker
