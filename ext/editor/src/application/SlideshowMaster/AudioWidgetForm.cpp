#include "SlideshowMaster/AudioWidgetForm.h"

#include <widgets/KLabel.h>
#include <widgets/KSliderButton.h>
#include <widgets/KTimelineSlider.h>

#include <qtaids/Named.h>

#include <QtCore/QVariant>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>

namespace {

using Korvel::Util::named;

// An empty text kept left to right.
const QString EMBEDDED_EMPTY = QStringLiteral("\u202a\u202c");

}  // namespace

void Ui_AudioWidget::setupUi(QWidget* widget) {
    widget->setObjectName(QStringLiteral("AudioWidget"));
    widget->resize(568, 63);
    horizontalLayout = named(new QHBoxLayout(widget), "horizontalLayout");
    horizontalLayout->setSpacing(16);
    horizontalLayout->setContentsMargins(8, 2, 8, 2);

    name = named(new KLabel(widget), "name");
    name->setMinimumWidth(10);
    name->setText(EMBEDDED_EMPTY);
    name->setOriginalText(QString());
    name->setClickable(false);
    horizontalLayout->addWidget(name, 1);

    duration = named(new KLabel(widget), "duration");
    duration->setText(EMBEDDED_EMPTY);
    duration->setOriginalText(QString());
    duration->setEliding(false);
    horizontalLayout->addWidget(duration);
    horizontalLayout->addItem(new QSpacerItem(1, 25, QSizePolicy::Minimum, QSizePolicy::Expanding));

    gridLayout = named(new QGridLayout(), "gridLayout");
    gridLayout->setHorizontalSpacing(2);
    leftBorderButton = named(new QCheckBox(widget), "leftBorderButton");
    leftBorderButton->setProperty("styleHint", QStringLiteral("leftBorder"));
    gridLayout->addWidget(leftBorderButton, 0, 0);
    rightBorderButton = named(new QCheckBox(widget), "rightBorderButton");
    rightBorderButton->setProperty("styleHint", QStringLiteral("rightBorder"));
    gridLayout->addWidget(rightBorderButton, 0, 2);
    playButton = named(new QToolButton(widget), "playButton");
    playButton->setProperty("styleHint", QStringLiteral("play"));
    gridLayout->addWidget(playButton, 0, 3);
    timeSlider = named(new KTimelineSlider(widget), "timeSlider");
    timeSlider->setOrientation(Qt::Horizontal);
    gridLayout->addWidget(timeSlider, 0, 4);
    volumeButton = named(new KSliderButton(widget), "volumeButton");
    volumeButton->setMinimumSize(22, 22);
    gridLayout->addWidget(volumeButton, 0, 5);
    deleteButton = named(new QToolButton(widget), "deleteButton");
    deleteButton->setProperty("styleHint", QStringLiteral("delete"));
    gridLayout->addWidget(deleteButton, 0, 6);
    horizontalLayout->addLayout(gridLayout);

    retranslateUi(widget);
}

void Ui_AudioWidget::retranslateUi(QWidget* widget) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("AudioWidget", text); };
    widget->setWindowTitle(QString());
    leftBorderButton->setToolTip(tr("Trim from the beginning"));
    rightBorderButton->setToolTip(tr("Trim from the end"));
    playButton->setToolTip(tr("Play/Pause"));
    volumeButton->setToolTip(tr("Song volume level"));
    deleteButton->setToolTip(tr("Remove file"));
}
