#include "view/Wizards/FilmMaker/AudioItemWidgets.h"

#include "view/Wizards/FilmMaker/SimpleAudioListModel.h"

#include <util/Format.h>
#include <widgets/KLabel.h>
#include <widgets/KTimelineSlider.h>

#include <QtCore/QTimer>
#include <QtGui/QMovie>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace FilmMaker {

namespace {

struct Shown {
    QString name;
    long long duration;
    long long position;
    bool enabled;
};

Shown read(const QModelIndex& index) {
    return {index.data(SimpleAudioListModel::NameRole).toString(),
            index.data(SimpleAudioListModel::DurationRole).toLongLong(),
            index.data(SimpleAudioListModel::PositionRole).toLongLong(),
            index.data(SimpleAudioListModel::EnabledRole).toBool()};
}

template <class Form>
void showCommon(const Form& ui, const Shown& shown) {
    ui.nameLabel->setOriginalText(shown.name);
    ui.timeSlider->setTimeRange(0, shown.duration);
    ui.timeSlider->setTime(shown.position);
    ui.timeSlider->setEnabled(shown.enabled);
    ui.playButton->setEnabled(shown.enabled);
    ui.nameLabel->setEnabled(shown.enabled);
}

}  // namespace

AudioPlaybackWidget::AudioPlaybackWidget(QWidget* parent) : AudioWidget(parent) {
    connect(ui.deleteButton, &QToolButton::clicked, this, &AudioPlaybackWidget::remove);
}

void AudioPlaybackWidget::remove() {
    queueEdit([](QAbstractItemModel* model, const QModelIndex& index) { model->removeRows(index.row(), 1); });
}

void AudioPlaybackWidget::innerUpdate(const QModelIndex& index) {
    const Shown shown = read(index);
    showCommon(ui, shown);
    ui.durationLabel->setOriginalText(Format::time(static_cast<int>(shown.duration / 1000)));
}

AudioThemeWidget::AudioThemeWidget(QWidget* parent)
    : AudioWidget(parent), movie_(std::make_unique<QMovie>()), timer_(std::make_unique<QTimer>()) {
    connect(ui.throwButton, &QToolButton::clicked, this, &AudioThemeWidget::throwOver);
    connect(timer_.get(), &QTimer::timeout, movie_.get(), &QMovie::jumpToNextFrame);
    ui.loadLabel->hide();
    ui.loadLabel->setMovie(movie_.get());
}

AudioThemeWidget::~AudioThemeWidget() = default;

QString AudioThemeWidget::loadGif() const { return movie_->fileName(); }

void AudioThemeWidget::setLoadGif(const QString& path) { movie_->setFileName(path); }

void AudioThemeWidget::throwOver() {
    queueEdit([](QAbstractItemModel* model, const QModelIndex& index) {
        emit model->dataChanged(index, index, {SimpleAudioListModel::ThrowOverRole});
    });
}

void AudioThemeWidget::innerUpdate(const QModelIndex& index) {
    const bool loading = index.data(SimpleAudioListModel::LoadingRole).toBool();
    ui.throwButton->setVisible(!loading);
    ui.loadLabel->setVisible(loading);
    if (!loading)
        timer_->stop();
    else if (!timer_->isActive())
        timer_->start(70);
    const Shown shown = read(index);
    showCommon(ui, shown);
    ui.throwButton->setEnabled(shown.enabled);
}

}  // namespace FilmMaker
