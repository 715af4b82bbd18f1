#include "VoiceOverWidgetForm.h"

#include <widgets/QLedMatrix.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace {

QLabel* label(QWidget* parent, const char* name) {
    auto* made = new QLabel(parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

QToolButton* button(QWidget* parent, const char* name) {
    auto* made = new QToolButton(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    made->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return made;
}

QSpacerItem* horizontalSpacer() { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }

}  // namespace

void Ui_VoiceOverWidget::setupUi(QWidget* page) {
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("VoiceOverWidget"));
    page->resize(572, 433);
    page->setWindowTitle(QString());

    gridLayout = new QGridLayout(page);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setVerticalSpacing(25);
    gridLayout->setContentsMargins(12, 12, 12, 12);
    gridLayout->setColumnStretch(2, 1);

    label = ::label(page, "label");
    gridLayout->addWidget(label, 0, 0);
    devicesComboBox = new QComboBox(page);
    devicesComboBox->setObjectName(QStringLiteral("devicesComboBox"));
    gridLayout->addWidget(devicesComboBox, 0, 1);
    gridLayout->addItem(horizontalSpacer(), 0, 2, 3, 1);

    label_5 = ::label(page, "label_5");
    gridLayout->addWidget(label_5, 1, 0);
    audioQualityComboBox = new QComboBox(page);
    audioQualityComboBox->setObjectName(QStringLiteral("audioQualityComboBox"));
    gridLayout->addWidget(audioQualityComboBox, 1, 1);

    label_2 = ::label(page, "label_2");
    gridLayout->addWidget(label_2, 2, 0);
    frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(0);
    horizontalLayout = new QHBoxLayout(frame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    label_3 = ::label(frame, "label_3");
    label_3->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(label_3);
    volumeSlider = new QSlider(frame);
    volumeSlider->setObjectName(QStringLiteral("volumeSlider"));
    volumeSlider->setOrientation(Qt::Horizontal);
    volumeSlider->setRange(0, 100);
    volumeSlider->setValue(100);
    horizontalLayout->addWidget(volumeSlider);
    label_4 = ::label(frame, "label_4");
    label_4->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(label_4);
    peakValue = new QLedMatrix(frame);
    peakValue->setObjectName(QStringLiteral("peakValue"));
    peakValue->setFixedSize(20, 20);
    peakValue->setBackgroundColor(QColor(0, 0, 0, 0));
    peakValue->setBackgroundMode(Qt::TransparentMode);
    peakValue->setDarkLedColor(QColor(34, 34, 34, 0));
    peakValue->setRowCount(5);
    peakValue->setColumnCount(5);
    horizontalLayout->addWidget(peakValue);
    gridLayout->addWidget(frame, 2, 1);

    stackedWidget = new QStackedWidget(page);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    startRecordingPage = new QWidget();
    startRecordingPage->setObjectName(QStringLiteral("startRecordingPage"));
    gridLayout_2 = new QGridLayout(startRecordingPage);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    startButton = button(startRecordingPage, "startButton");
    startButton->setProperty("statisticsEvent", QStringLiteral("AUDIO_RECORD_STARTED"));
    gridLayout_2->addWidget(startButton, 0, 0);
    gridLayout_2->addItem(horizontalSpacer(), 0, 1);
    stackedWidget->addWidget(startRecordingPage);
    stopRecorgingPage = new QWidget();
    stopRecorgingPage->setObjectName(QStringLiteral("stopRecorgingPage"));
    horizontalLayout_2 = new QHBoxLayout(stopRecorgingPage);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    stopButton = button(stopRecorgingPage, "stopButton");
    horizontalLayout_2->addWidget(stopButton);
    horizontalLayout_2->addItem(horizontalSpacer());
    stackedWidget->addWidget(stopRecorgingPage);
    gridLayout->addWidget(stackedWidget, 3, 0, 1, 3);

    errorLabel = ::label(page, "errorLabel");
    errorLabel->setWordWrap(true);
    gridLayout->addWidget(errorLabel, 4, 0, 1, 3);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);

    retranslateUi(page);
    stackedWidget->setCurrentIndex(0);
    audioQualityComboBox->setCurrentIndex(5);
}

void Ui_VoiceOverWidget::retranslateUi(QWidget*) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("VoiceOverWidget", text); };
    label->setText(tr("Input source"));
    label_5->setText(tr("Audio quality"));
    audioQualityComboBox->clear();
    audioQualityComboBox->insertItems(0, {tr("11.025 kHz, mono, 16 bit"), tr("11.025 kHz, stereo, 16 bit"),
                                          tr("22.05 kHz, mono, 16 bit"), tr("22.05 kHz, stereo, 16 bit"),
                                          tr("44.1 kHz, mono, 16 bit"), tr("44.1 kHz, stereo, 16 bit"),
                                          tr("48 kHz, mono, 16 bit"), tr("48 kHz, stereo, 16 bit")});
    label_2->setText(tr("Volume"));
    label_3->setText(tr("0%"));
    volumeSlider->setToolTip(tr("100%"));
    label_4->setText(tr("100%"));
    peakValue->setToolTip(tr("Volume peak level"));
    startButton->setToolTip(tr("Start recording from the current position."));
    startButton->setText(tr("Start Recording"));
    startButton->setProperty("condition", tr("voiceover"));
    stopButton->setText(tr("Stop recording"));
    errorLabel->setText(QString());
}
