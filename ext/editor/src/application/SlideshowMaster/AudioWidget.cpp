#include "SlideshowMaster/AudioWidget.h"

#include "SlideshowMaster/AudioListModel.h"
#include "SlideshowMaster/AudioWidgetForm.h"

#include <util/Format.h>
#include <util/ScopedFlagInvert.h>
#include <widgets/KLabel.h>
#include <widgets/KSliderButton.h>
#include <widgets/KSliderThumb.h>
#include <widgets/KTimelineSlider.h>
#include <widgets/Workaround/Ui.h>

#include <QtCore/QEvent>
#include <QtCore/QVariant>
#include <QtGui/QCursor>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

namespace {

const QString ACTION_PLAY = QStringLiteral("play");
const QString ACTION_STOP = QStringLiteral("stop");

qint64 timeValue(const QVariant& value) {
    bool ok = false;
    const qint64 time = value.toLongLong(&ok);
    return ok ? time : 0;
}

}  // namespace

AudioWidget::AudioWidget(const QModelIndex& index, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui_AudioWidget>()), index(index) {
    ui->setupUi(this);
    leftThumb = ui->timeSlider->addThumb(QStringLiteral("leftCutBorder"));
    rightThumb = ui->timeSlider->addThumb(QStringLiteral("rightCutBorder"));
    leftThumb->hide();
    rightThumb->hide();
    leftThumb->setValue(ui->timeSlider->minimum());
    rightThumb->setValue(ui->timeSlider->maximum());
    // The slider keeps its room while hidden: the row's buttons stay where
    // they are when it shows.
    QSizePolicy keep = ui->timeSlider->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ui->timeSlider->setSizePolicy(keep);
    ui->timeSlider->hide();

    connect(ui->deleteButton, &QToolButton::clicked, this, &AudioWidget::remove);
    connect(ui->volumeButton, &KSliderButton::valueChanged, this, &AudioWidget::setVolume);
    connect(ui->volumeButton, &KSliderButton::valueChanged, this, &AudioWidget::showVolumeTooltip);
    connect(ui->playButton, &QToolButton::clicked, this, &AudioWidget::togglePlaying);
    connect(ui->timeSlider, &KTimelineSlider::timeChanged, this, &AudioWidget::setPosition);
    connect(ui->leftBorderButton, &QCheckBox::stateChanged, this, &AudioWidget::toogleLeftBorder);
    connect(ui->rightBorderButton, &QCheckBox::stateChanged, this, &AudioWidget::toogleRightBorder);
    Workaround::Ui::apply(this);
}

AudioWidget::~AudioWidget() = default;

QVariant AudioWidget::role(int role) const {
    return index.data(role);
}

void AudioWidget::updateView() {
    const QString name = role(AudioListModel::NameRole).toString();
    const bool playing = role(AudioListModel::PlayingRole).toBool();
    const bool current = role(AudioListModel::CurrentRole).toBool();
    const bool playable = role(AudioListModel::PlayableRole).toBool();
    const int volume = role(AudioListModel::VolumeRole).toInt();
    const qint64 length = timeValue(role(AudioListModel::LengthRole));
    const qint64 position = timeValue(role(AudioListModel::PositionRole));
    const qint64 left = timeValue(role(AudioListModel::LeftBorderRole));
    const qint64 right = timeValue(role(AudioListModel::RightBorderRole));

    ui->name->setOriginalText(name);
    ui->timeSlider->setVisible(current);
    const QVariant shownPlaying = property("playing");
    const bool restyle = !shownPlaying.isValid() || shownPlaying.toBool() != playing;
    if (restyle) {
        ui->playButton->setProperty("action", playing ? ACTION_STOP : ACTION_PLAY);
        setProperty("playing", playing);
    }
    ui->leftBorderButton->setEnabled(current);
    ui->rightBorderButton->setEnabled(current);
    {
        Korvel::Util::ScopedFlagInvert guard(updatingVolume);
        if (ui->volumeButton->value() != volume) {
            const QSignalBlocker blocker(ui->volumeButton);
            ui->volumeButton->setValue(volume);
        }
    }
    {
        Korvel::Util::ScopedFlagInvert guard(updatingTime);
        ui->timeSlider->setTimeRange(0, length);
        ui->timeSlider->setTime(position);
    }
    ui->playButton->setEnabled(playable);
    {
        const QSignalBlocker leftBlocker(ui->leftBorderButton);
        const QSignalBlocker rightBlocker(ui->rightBorderButton);
        ui->leftBorderButton->setChecked(left != 0);
        ui->rightBorderButton->setChecked(right != length);
    }
    leftThumb->setValue(ui->timeSlider->time2position(left));
    rightThumb->setValue(ui->timeSlider->time2position(right));
    highlightKeptPart();
    ui->duration->setOriginalText(Format::time(static_cast<int>((right - left) / 1000)));
    if (restyle) {
        for (QWidget* restyled : {static_cast<QWidget*>(ui->name), static_cast<QWidget*>(ui->playButton)}) {
            style()->unpolish(restyled);
            style()->polish(restyled);
        }
    }
}

void AudioWidget::remove() {
    Q_EMIT removeRequested(index);
}

void AudioWidget::togglePlaying() {
    Q_EMIT changeRequested(index, AudioListModel::PlayingRole, !role(AudioListModel::PlayingRole).toBool());
}

void AudioWidget::setVolume(int step) {
    if (!updatingVolume)
        Q_EMIT changeRequested(index, AudioListModel::VolumeRole, step);
}

void AudioWidget::showVolumeTooltip(int step) {
    auto* slider = ui->volumeButton->findChild<QSlider*>();
    if (!slider)
        return;
    const QString text = tr("%1%").arg(step * 4);
    slider->setToolTip(text);
    QToolTip::showText(QCursor::pos(), text, slider, slider->rect());
}

void AudioWidget::setPosition(qint64 time) {
    if (!updatingTime)
        Q_EMIT changeRequested(index, AudioListModel::PositionRole, time);
}

void AudioWidget::highlightKeptPart() {
    KSlider::Range kept;
    kept.from = leftThumb->value();
    kept.to = rightThumb->value();
    ui->timeSlider->setRanges({kept});
}

void AudioWidget::toogleLeftBorder(int checkState) {
    KTimelineSlider* slider = ui->timeSlider;
    leftThumb->setValue(checkState == Qt::Checked ? slider->time2position(slider->time()) : slider->minimum());
    highlightKeptPart();
    checkBordersValidity();
    Q_EMIT changeRequested(index, AudioListModel::LeftBorderRole, qint64(slider->position2time(leftThumb->value())));
}

void AudioWidget::toogleRightBorder(int checkState) {
    KTimelineSlider* slider = ui->timeSlider;
    rightThumb->setValue(checkState == Qt::Checked ? slider->time2position(slider->time()) : slider->maximum());
    highlightKeptPart();
    checkBordersValidity();
    Q_EMIT changeRequested(index, AudioListModel::RightBorderRole, qint64(slider->position2time(rightThumb->value())));
}

void AudioWidget::checkBordersValidity() {
    if (rightThumb->value() >= leftThumb->value())
        return;
    ui->leftBorderButton->setCheckState(Qt::Unchecked);
    ui->rightBorderButton->setCheckState(Qt::Unchecked);
}

void AudioWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
