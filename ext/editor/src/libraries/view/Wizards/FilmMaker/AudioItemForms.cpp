#include "view/Wizards/FilmMaker/AudioItemForms.h"

#include <widgets/KLabel.h>
#include <widgets/KTimelineSlider.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace FilmMaker::Ui {

namespace {

QToolButton* button(QWidget* form, const char* name, const char* styleHint) {
    auto* made = new QToolButton(form);
    made->setObjectName(QString::fromLatin1(name));
    made->setProperty("styleHint", QString::fromLatin1(styleHint));
    return made;
}

// Left-to-right embedding and its end: an empty name that keeps its direction.
const QString emptyName = QString(QChar(0x202A)) + QChar(0x202C);

}  // namespace

void AudioItemParts::setupName(QWidget* form) {
    nameLabel = new KLabel(form);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setText(emptyName);
    nameLabel->setProperty("originalText", QString());
    nameLabel->setProperty("clickable", true);
}

void AudioItemParts::setupStack(QWidget* form, QHBoxLayout*& waitingLayout, int left, int right) {
    stackedWidget = new QStackedWidget(form);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    playingPage = new QWidget;
    playingPage->setObjectName(QStringLiteral("playingPage"));
    horizontalLayout = new QHBoxLayout(playingPage);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    timeSlider = new KTimelineSlider(playingPage);
    timeSlider->setObjectName(QStringLiteral("timeSlider"));
    timeSlider->setMaximum(100);
    timeSlider->setOrientation(Qt::Horizontal);
    horizontalLayout->addWidget(timeSlider);
    stackedWidget->addWidget(playingPage);
    waitingPage = new QWidget;
    waitingPage->setObjectName(QStringLiteral("waitingPage"));
    waitingLayout = new QHBoxLayout(waitingPage);
    waitingLayout->setContentsMargins(left, 0, right, 0);
    progressBar = new QProgressBar(waitingPage);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setMaximum(0);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    waitingLayout->addWidget(progressBar);
    stackedWidget->addWidget(waitingPage);
    stackedWidget->setCurrentIndex(0);
}

void AudioPlaybackWidget::setupUi(QFrame* form) {
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("AudioPlaybackWidget"));
    form->resize(398, 92);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(42);
    gridLayout->setVerticalSpacing(8);
    gridLayout->setContentsMargins(32, 16, 42, 16);
    playButton = button(form, "playButton", "play");
    gridLayout->addWidget(playButton, 3, 1, 1, 1);
    deleteButton = button(form, "deleteButton", "delete");
    gridLayout->addWidget(deleteButton, 3, 4, 1, 1);
    horizontalWidget = new QWidget(form);
    horizontalWidget->setObjectName(QStringLiteral("horizontalWidget"));
    horizontalWidget->setMinimumWidth(30);
    horizontalLayout_2 = new QHBoxLayout(horizontalWidget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    setupName(horizontalWidget);
    nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    nameLabel->setMinimumSize(0, 0);
    horizontalLayout_2->addWidget(nameLabel);
    durationLabel = new KLabel(horizontalWidget);
    durationLabel->setObjectName(QStringLiteral("durationLabel"));
    durationLabel->setMinimumSize(0, 0);
    durationLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout_2->addWidget(durationLabel);
    gridLayout->addWidget(horizontalWidget, 1, 1, 1, 3);
    setupStack(form, horizontalLayout_3, 8, 8);
    gridLayout->addWidget(stackedWidget, 3, 2, 1, 2);
    retranslateUi(form);
}

void AudioPlaybackWidget::retranslateUi(QFrame* form) {
    form->setWindowTitle(QString());
    playButton->setToolTip(QCoreApplication::translate("AudioPlaybackWidget", "Play/Pause"));
    deleteButton->setToolTip(QCoreApplication::translate("AudioPlaybackWidget", "Remove file"));
}

void AudioThemeWidget::setupUi(QFrame* form) {
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("AudioThemeWidget"));
    form->resize(432, 85);
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(12, 12, 12, 12);
    setupName(form);
    nameLabel->setMinimumWidth(10);
    gridLayout->addWidget(nameLabel, 0, 1, 1, 1);
    setupStack(form, horizontalLayout_2, 0, 0);
    gridLayout->addWidget(stackedWidget, 1, 1, 1, 1);
    throwButton = button(form, "throwButton", "delete");
    gridLayout->addWidget(throwButton, 0, 2, 2, 1);
    playButton = button(form, "playButton", "play");
    gridLayout->addWidget(playButton, 0, 0, 2, 1);
    loadLabel = new QLabel(form);
    loadLabel->setObjectName(QStringLiteral("loadLabel"));
    gridLayout->addWidget(loadLabel, 0, 3, 2, 1);
    retranslateUi(form);
}

void AudioThemeWidget::retranslateUi(QFrame* form) {
    form->setWindowTitle(QString());
    throwButton->setToolTip(QCoreApplication::translate("AudioThemeWidget", "Throw over file"));
    playButton->setToolTip(QCoreApplication::translate("AudioThemeWidget", "Play/Pause"));
}

}  // namespace FilmMaker::Ui
