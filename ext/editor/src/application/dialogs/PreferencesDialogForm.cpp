#include "dialogs/PreferencesDialogForm.h"

#include "dialogs/AccelerationSettingsWidget.h"

#include <widgets/KLabel.h>
#include <widgets/KPathEdit.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QFrame* line(QWidget* parent, const char* name, QFrame::Shape shape) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setProperty("styleHint", QStringLiteral("delimiter"));
    return frame;
}

QToolButton* pageButton(QWidget* parent, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    return button;
}

// An option: the box in column 0, its clickable label with a spacer in
// column 1.
void optionRow(QWidget* page, QGridLayout* grid, int row, const char* boxName, const char* labelName,
               QCheckBox*& box, KLabel*& label) {
    box = new QCheckBox(page);
    box->setObjectName(QString::fromLatin1(boxName));
    grid->addWidget(box, row, 0);
    auto* layout = new QHBoxLayout();
    label = new KLabel(page);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setWordWrap(true);
    label->setProperty("eliding", false);
    label->setBuddy(box);
    layout->addWidget(label, 1);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(layout, row, 1);
    QObject::connect(label, SIGNAL(clicked()), box, SLOT(animateClick()));
}

// A folder: its label, then the field, showing the path from its start, and
// the browse button.
void folderRow(QWidget* page, QVBoxLayout* layout, const char* labelName, const char* editName,
               const char* buttonName, QLabel*& label, QLineEdit*& edit, QToolButton*& button) {
    label = new QLabel(page);
    label->setObjectName(QString::fromLatin1(labelName));
    layout->addWidget(label);
    auto* frame = new QFrame(page);
    auto* row = new QHBoxLayout(frame);
    row->setSpacing(8);
    row->setContentsMargins(0, 0, 0, 0);
    edit = new KPathEdit(frame);
    edit->setObjectName(QString::fromLatin1(editName));
    row->addWidget(edit);
    button = new QToolButton(frame);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setProperty("styleHint", QStringLiteral("browse"));
    row->addWidget(button);
    layout->addWidget(frame);
}

QWidget* page(QStackedWidget* stack, const char* name) {
    auto* widget = new QWidget();
    widget->setObjectName(QString::fromLatin1(name));
    stack->addWidget(widget);
    return widget;
}

}  // namespace

void Ui_PreferencesDialog::setupUi(QDialog* dialog) {
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("PreferencesDialog"));
    dialog->resize(450, 452);
    dialog->setMinimumWidth(450);

    verticalLayout_3 = new QVBoxLayout(dialog);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(16);
    verticalLayout_3->setContentsMargins(16, 16, 16, 16);
    holderFrame = new QFrame(dialog);
    holderFrame->setObjectName(QStringLiteral("holderFrame"));
    holderFrame->setMinimumHeight(50);
    auto* holderLayout = new QVBoxLayout(holderFrame);
    holderLayout->setSpacing(0);
    holderLayout->setContentsMargins(0, 0, 0, 0);

    tabsFrame = new QFrame(holderFrame);
    tabsFrame->setObjectName(QStringLiteral("tabsFrame"));
    auto* tabs = new QHBoxLayout(tabsFrame);
    tabs->setSpacing(0);
    tabs->setContentsMargins(0, 0, 0, 0);
    general = pageButton(tabsFrame, "general");
    general->setChecked(true);
    tabs->addWidget(general);
    filesDelimiter = line(tabsFrame, "filesDelimiter", QFrame::VLine);
    tabs->addWidget(filesDelimiter);
    files = pageButton(tabsFrame, "files");
    tabs->addWidget(files);
    sharingDelimeter = line(tabsFrame, "sharingDelimeter", QFrame::VLine);
    tabs->addWidget(sharingDelimeter);
    sharing = pageButton(tabsFrame, "sharing");
    tabs->addWidget(sharing);
    accelerationDelimiter = line(tabsFrame, "accelerationDelimiter", QFrame::VLine);
    accelerationDelimiter->setProperty("buddy", QStringLiteral("acceleration"));
    tabs->addWidget(accelerationDelimiter);
    acceleration = pageButton(tabsFrame, "acceleration");
    tabs->addWidget(acceleration);
    holderLayout->addWidget(tabsFrame);

    stackedWidget = new QStackedWidget(holderFrame);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));

    generalTab = page(stackedWidget, "generalTab");
    gridLayout_2 = new QGridLayout(generalTab);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setHorizontalSpacing(11);
    gridLayout_2->setVerticalSpacing(16);
    gridLayout_2->setContentsMargins(16, 16, 16, 16);
    labelLanguage = new QLabel(generalTab);
    labelLanguage->setObjectName(QStringLiteral("labelLanguage"));
    gridLayout_2->addWidget(labelLanguage, 0, 0, 1, 2);
    languageComboBox = new QComboBox(generalTab);
    languageComboBox->setObjectName(QStringLiteral("languageComboBox"));
    gridLayout_2->addWidget(languageComboBox, 1, 0, 1, 2);
    optionRow(generalTab, gridLayout_2, 2, "checkForUpdatesCheckBox", "checkForUpdatesLabel", checkForUpdatesCheckBox,
              checkForUpdatesLabel);
    optionRow(generalTab, gridLayout_2, 3, "newProjectCheckBox", "newProjectLabel", newProjectCheckBox,
              newProjectLabel);
    optionRow(generalTab, gridLayout_2, 4, "statisticsCheckBox", "statisticsLabel", statisticsCheckBox,
              statisticsLabel);
    hLine = line(generalTab, "hLine", QFrame::HLine);
    gridLayout_2->addWidget(hLine, 5, 0, 1, 2);
    optionRow(generalTab, gridLayout_2, 6, "softwareOpenglCheckBox", "softwareOpenglLabel", softwareOpenglCheckBox,
              softwareOpenglLabel);
    hLine_2 = line(generalTab, "hLine_2", QFrame::HLine);
    gridLayout_2->addWidget(hLine_2, 7, 0, 1, 2);
    optionRow(generalTab, gridLayout_2, 8, "notificationsCheckBox", "notificationsLabel", notificationsCheckBox,
              notificationsLabel);
    gridLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 9, 0, 1, 2);

    filesTab = page(stackedWidget, "filesTab");
    auto* filesLayout = new QVBoxLayout(filesTab);
    filesLayout->setSpacing(16);
    filesLayout->setContentsMargins(16, 16, 16, 16);
    folderRow(filesTab, filesLayout, "labelProjectPath", "projectSavePath", "projectSavePathButton", labelProjectPath,
              projectSavePath, projectSavePathButton);
    folderRow(filesTab, filesLayout, "labelVideoSavePath", "videoSavePath", "videoSavePathButton", labelVideoSavePath,
              videoSavePath, videoSavePathButton);
    folderRow(filesTab, filesLayout, "labelAudioRecordPath", "audioRecordPath", "audioRecordPathButton",
              labelAudioRecordPath, audioRecordPath, audioRecordPathButton);
    folderRow(filesTab, filesLayout, "labelStabilizedFilePath", "stabilizedFilePath", "stabilizedFilePathButton",
              labelStabilizedFilePath, stabilizedFilePath, stabilizedFilePathButton);
    filesLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    sharingTab = page(stackedWidget, "sharingTab");
    auto* sharingLayout = new QVBoxLayout(sharingTab);
    sharingWidget = new QWidget(sharingTab);
    sharingWidget->setObjectName(QStringLiteral("sharingWidget"));
    auto* sharingInner = new QVBoxLayout(sharingWidget);
    sharingInner->setSpacing(16);
    sharingLayout->addWidget(sharingWidget);
    sharingLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    accelerationTab = page(stackedWidget, "accelerationTab");
    auto* accelerationLayout = new QVBoxLayout(accelerationTab);
    accelerationLayout->setSpacing(16);
    accelerationLayout->setContentsMargins(16, 16, 16, 16);
    accelerationSettings = new AccelerationSettingsWidget(accelerationTab);
    accelerationSettings->setObjectName(QStringLiteral("accelerationSettings"));
    accelerationLayout->addWidget(accelerationSettings);
    accelerationLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    stackedWidget->setCurrentIndex(0);
    holderLayout->addWidget(stackedWidget);
    verticalLayout_3->addWidget(holderFrame);

    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    verticalLayout_3->addWidget(buttonBox);

    retranslateUi(dialog);

    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_PreferencesDialog::retranslateUi(QDialog* dialog) {
    const char* context = "PreferencesDialog";
    const auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
    dialog->setWindowTitle(tr("Preferences"));
    general->setText(tr("General"));
    files->setText(tr("Files"));
    sharing->setText(tr("Sharing"));
    acceleration->setText(tr("Acceleration"));
    labelLanguage->setText(tr("Language"));
    checkForUpdatesLabel->setProperty("originalText", tr("&Automatically check for updates"));
    newProjectLabel->setProperty("originalText", tr("Show 'Create &new project' window on start"));
    statisticsLabel->setProperty("originalText", tr("&Send anonymous usage stats to Korvel"));
    softwareOpenglLabel->setProperty("originalText", tr("Use software OpenGL implementation"));
    notificationsLabel->setProperty("originalText", tr("Sound notifications"));
    labelProjectPath->setText(tr("Directory for project files:"));
    labelVideoSavePath->setText(tr("Directory for resulted video:"));
    labelAudioRecordPath->setText(tr("Directory for recorded audio files"));
    labelStabilizedFilePath->setText(tr("Directory for stabilized files:"));
    for (QToolButton* button : {projectSavePathButton, videoSavePathButton, audioRecordPathButton,
                                stabilizedFilePathButton})
        button->setText(QStringLiteral("..."));
}
