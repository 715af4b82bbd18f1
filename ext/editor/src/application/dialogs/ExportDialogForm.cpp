#include "dialogs/ExportDialogForm.h"

#include <widgets/KComboBox.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

template <class W>
W* named(QWidget* parent, const QString& name) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    return widget;
}

QFrame* line(QWidget* parent, const QString& name, QFrame::Shape shape, QFrame::Shadow shadow) {
    auto* frame = named<QFrame>(parent, name);
    frame->setFrameShape(shape);
    frame->setFrameShadow(shadow);
    frame->setProperty("delimeter", shape == QFrame::VLine ? QStringLiteral("vertical") : QStringLiteral("horizontal"));
    if (shape == QFrame::VLine)
        frame->setProperty("styleHint", QStringLiteral("normal"));
    return frame;
}

QToolButton* navigationButton(QWidget* parent, const char* name, const char* event) {
    auto* button = named<QToolButton>(parent, name);
    button->setCheckable(true);
    button->setChecked(false);
    button->setProperty("styleHint", QStringLiteral("navigation"));
    button->setProperty("statisticsEvent", QString::fromLatin1(event));
    return button;
}

QSpacerItem* horizontalSpacer() { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }

QSpacerItem* verticalSpacer() { return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding); }

}  // namespace

void Ui_ExportDialog::setupUi(QDialog* dialog) {
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("ExportDialog"));
    dialog->resize(877, 459);

    verticalLayout_4 = new QVBoxLayout(dialog);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setContentsMargins(16, 16, 16, 16);
    globalFrame = named<QFrame>(dialog, "globalFrame");
    verticalLayout_4->addWidget(globalFrame);
    horizontalLayout_3 = new QHBoxLayout(globalFrame);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);

    // The navigation column: a button with its vertical line per row, a
    // horizontal line between two rows.
    verticalLayout_5 = new QVBoxLayout;
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setSpacing(0);
    struct Row {
        QToolButton** button;
        const char* name;
        const char* event;
        QFrame** vLine;
    };
    const Row rows[] = {{&saveAsVideoButton, "saveAsVideoButton", "VIDEO_TAB_CLICKED", &vLine0},
                        {&saveOnlyAudioButton, "saveOnlyAudioButton", "AUDIO_TAB_CLICKED", &vLine1},
                        {&saveForMobileDevicesButton, "saveForMobileDevicesButton", "DEVICES_TAB_CLICKED", &vLine2},
                        {&saveForTVsButton, "saveForTVsButton", "TV_TAB_CLICKED", &vLine3},
                        {&uploadOnlineButton, "uploadOnlineButton", "YOUTUBE_TAB_CLICKED", &vLine4}};
    int number = 0;
    for (const Row& row : rows) {
        if (number > 0)
            verticalLayout_5->addWidget(
                line(globalFrame, QStringLiteral("hLine%1").arg(number - 1), QFrame::HLine, QFrame::Sunken));
        auto* layout = new QHBoxLayout;
        layout->setSpacing(0);
        *row.button = navigationButton(globalFrame, row.name, row.event);
        layout->addWidget(*row.button);
        *row.vLine = line(globalFrame, QStringLiteral("vLine%1").arg(number), QFrame::VLine, QFrame::Sunken);
        layout->addWidget(*row.vLine);
        verticalLayout_5->addLayout(layout);
        ++number;
    }
    horizontalLayout_3->addLayout(verticalLayout_5);

    contentWidget = named<QStackedWidget>(globalFrame, "contentWidget");
    horizontalLayout_3->addWidget(contentWidget);
    generalPage = named<QWidget>(contentWidget, "generalPage");
    contentWidget->addWidget(generalPage);
    sharingPage = named<QWidget>(contentWidget, "sharingPage");
    contentWidget->addWidget(sharingPage);
    verticalLayout_3 = new QVBoxLayout(sharingPage);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_8 = new QHBoxLayout(generalPage);
    horizontalLayout_8->setObjectName(QStringLiteral("horizontalLayout_8"));
    horizontalLayout_8->setSpacing(0);
    horizontalLayout_8->setContentsMargins(0, 0, 0, 0);
    presetList = named<QListView>(generalPage, "presetList");
    presetList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalLayout_8->addWidget(presetList);
    horizontalLayout_8->addWidget(line(generalPage, "vLine6", QFrame::VLine, QFrame::Plain));
    infoFrame = named<QFrame>(generalPage, "infoFrame");
    infoFrame->setLineWidth(0);
    horizontalLayout_8->addWidget(infoFrame, 1);

    gridLayout = new QGridLayout(infoFrame);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(16);
    gridLayout->setVerticalSpacing(24);
    labelTitle = named<QLabel>(infoFrame, "labelTitle");
    gridLayout->addWidget(labelTitle, 0, 0);
    titleLineEdit = named<QLineEdit>(infoFrame, "titleLineEdit");
    gridLayout->addWidget(titleLineEdit, 0, 1, 1, 2);

    labelSaveTo = named<QLabel>(infoFrame, "labelSaveTo");
    gridLayout->addWidget(labelSaveTo, 1, 0);
    destination = named<KComboBox>(infoFrame, "destination");
    destination->setEditable(true);
    destination->setProperty("widePopupEnabled", true);
    gridLayout->addWidget(destination, 1, 1);
    browseButton = named<QPushButton>(infoFrame, "browseButton");
    gridLayout->addWidget(browseButton, 1, 2);
    gridLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);

    labelQuality = named<QLabel>(infoFrame, "labelQuality");
    gridLayout->addWidget(labelQuality, 3, 0);
    qualityWidget = named<QWidget>(infoFrame, "qualityWidget");
    auto* qualityLayout = new QHBoxLayout(qualityWidget);
    qualityLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    qualityLayout->setSpacing(11);
    qualityLayout->setContentsMargins(0, 0, 0, 0);
    qualityGood = named<QRadioButton>(qualityWidget, "qualityGood");
    qualityGood->setChecked(true);
    qualityBetter = named<QRadioButton>(qualityWidget, "qualityBetter");
    qualityBest = named<QRadioButton>(qualityWidget, "qualityBest");
    for (QRadioButton* button : {qualityGood, qualityBetter, qualityBest})
        qualityLayout->addWidget(button);
    qualityLayout->addItem(horizontalSpacer());
    gridLayout->addWidget(qualityWidget, 3, 1, 1, 2);

    labelResolution = named<QLabel>(infoFrame, "labelResolution");
    labelResolution->setText(QStringLiteral("Resolution:"));
    gridLayout->addWidget(labelResolution, 4, 0);
    labelSettingsValue = named<QLabel>(infoFrame, "labelSettingsValue");
    gridLayout->addWidget(labelSettingsValue, 4, 1, 1, 2);

    labelEstimatedSize = named<QLabel>(infoFrame, "labelEstimatedSize");
    gridLayout->addWidget(labelEstimatedSize, 5, 0);
    auto* figures = new QHBoxLayout;
    figures->setObjectName(QStringLiteral("horizontalLayout"));
    figures->setSpacing(16);
    labelEstimatedSizeValue = named<QLabel>(infoFrame, "labelEstimatedSizeValue");
    figures->addWidget(labelEstimatedSizeValue);
    figures->addWidget(line(infoFrame, "vLine5", QFrame::VLine, QFrame::Sunken));
    labelDuration = named<QLabel>(infoFrame, "labelDuration");
    figures->addWidget(labelDuration);
    labelDurationValue = named<QLabel>(infoFrame, "labelDurationValue");
    figures->addWidget(labelDurationValue);
    figures->addItem(horizontalSpacer());
    gridLayout->addLayout(figures, 5, 1, 1, 2);

    auto* settingsRow = new QHBoxLayout;
    settingsRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    settingsButton = named<QPushButton>(infoFrame, "settingsButton");
    settingsRow->addWidget(settingsButton);
    settingsRow->addItem(horizontalSpacer());
    gridLayout->addLayout(settingsRow, 6, 0, 1, 3);
    gridLayout->addItem(verticalSpacer(), 7, 0);

    auto* bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout_5"));
    bottom->setSpacing(24);
    errorFrame = named<QFrame>(infoFrame, "errorFrame");
    errorFrame->setFrameShape(QFrame::StyledPanel);
    auto* errorLayout = new QHBoxLayout(errorFrame);
    errorLayout->setObjectName(QStringLiteral("horizontalLayout_12"));
    errorLayout->setContentsMargins(21, 11, 21, 11);
    error = named<QLabel>(errorFrame, "error");
    error->setTextFormat(Qt::RichText);
    error->setWordWrap(true);
    error->setProperty("format", QStringLiteral("<p style=\"color: #E86E59\">%1</p>"));
    errorLayout->addWidget(error);
    bottom->addWidget(errorFrame, 1);
    auto* exportColumn = new QVBoxLayout;
    exportColumn->setObjectName(QStringLiteral("verticalLayout_9"));
    exportColumn->addItem(verticalSpacer());
    exportButton = named<QPushButton>(infoFrame, "exportButton");
    exportColumn->addWidget(exportButton);
    bottom->addLayout(exportColumn);
    gridLayout->addLayout(bottom, 8, 0, 1, 3);
    gridLayout->setRowStretch(7, 1);
    gridLayout->setColumnStretch(1, 1);

    retranslateUi(dialog);

    QObject::connect(exportButton, SIGNAL(clicked()), dialog, SLOT(accept()));
    for (QRadioButton* button : {qualityGood, qualityBetter, qualityBest})
        QObject::connect(button, SIGNAL(toggled(bool)), dialog, SLOT(updateQuality()));
}

void Ui_ExportDialog::retranslateUi(QDialog* dialog) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("ExportDialog", text); };
    dialog->setWindowTitle(tr("ExportDialog"));
    saveAsVideoButton->setToolTip(tr("Save as video"));
    saveOnlyAudioButton->setToolTip(tr("Save as audio"));
    saveForMobileDevicesButton->setToolTip(tr("Save for devices"));
    saveForTVsButton->setToolTip(tr("Save for TV"));
    uploadOnlineButton->setToolTip(tr("Upload to Youtube"));
    labelTitle->setText(tr("Titile:"));
    titleLineEdit->setToolTip(tr("Name your movie"));
    labelSaveTo->setText(tr("Save to:"));
    browseButton->setText(tr("Browse"));
    browseButton->setToolTip(tr("Select destination for your exported movie"));
    labelQuality->setText(tr("Quality:"));
    qualityGood->setText(tr("Good"));
    qualityGood->setToolTip(tr("Minimum file size, good quality"));
    qualityBetter->setText(tr("Better"));
    qualityBetter->setToolTip(tr("Larger file size, better quality"));
    qualityBest->setText(tr("Best"));
    qualityBest->setToolTip(tr("Huge file size, best quality"));
    labelEstimatedSize->setText(tr("Estimated size:"));
    labelDuration->setText(tr("Duration:"));
    settingsButton->setText(tr("Settings"));
    exportButton->setText(tr("Export"));
}
