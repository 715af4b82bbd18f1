#include "dialogs/PreferencesDialog.h"

#include "dialogs/AccelerationSettingsWidget.h"
#include "dialogs/AuthWidget.h"
#include "dialogs/PreferencesDialogForm.h"

#include <SocialIntegration/SocialIntegration.h>
#include <sharelink/YoutubeProtocol.h>

#include <settings/FileDialogs.h>
#include <settings/Filesystem.h>
#include <settings/Settings.h>
#include <widgets/KLabel.h>
#include <widgets/Workaround/Ui.h>

#include <appshell/OpenglSwitch.h>

#include <QtCore/QMap>
#include <QtWidgets/QLayout>
#include <QtWidgets/QAction>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

#include <utility>

struct PreferencesDialog::Impl {
    Ui_PreferencesDialog ui;
    QMap<QString, QAction*> languages;
    QButtonGroup* pages = nullptr;
};

namespace {

// Whether the field's folder can be used; if not, the field is focused and
// selected with the reason beside it.
bool checkFolder(QLineEdit* field) {
    QString reason;
    if (Filesystem::isPathValid(field->text(), &reason))
        return true;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QToolTip::showText(field->mapToGlobal(QPoint(0, 0)), reason, field);
    return false;
}

}  // namespace

PreferencesDialog::PreferencesDialog(QList<QAction*> languageActions, QWidget* parent)
    : QDialog(parent), impl_(std::make_unique<Impl>()) {
    Ui_PreferencesDialog& ui = impl_->ui;
    ui.setupUi(this);
    impl_->pages = new QButtonGroup(this);
    impl_->pages->setExclusive(true);
    const std::pair<QToolButton*, QWidget*> pages[] = {
        {ui.general, ui.generalTab}, {ui.files, ui.filesTab}, {ui.sharing, ui.sharingTab},
        {ui.acceleration, ui.accelerationTab}};
    for (const auto& [button, page] : pages) {
        impl_->pages->addButton(button);
        QWidget* shown = page;
        connect(button, &QToolButton::clicked, this, [this, shown] { impl_->ui.stackedWidget->setCurrentWidget(shown); });
    }
    Workaround::Ui::apply(this);

    ui.checkForUpdatesCheckBox->setChecked(Settings::autoUpdate());
    ui.statisticsCheckBox->setChecked(Settings::sendStatistics());
    ui.newProjectCheckBox->setChecked(!Settings::dontShowStartDialog());
    // The option stays hidden; its box keeps the rendering in use.
    ui.softwareOpenglCheckBox->setChecked(Korvel::App::CurrentOpenglType() == Korvel::App::OpenglSoftware);
    for (QWidget* widget : {static_cast<QWidget*>(ui.softwareOpenglCheckBox), static_cast<QWidget*>(ui.softwareOpenglLabel),
                            static_cast<QWidget*>(ui.hLine)})
        widget->hide();
    if (!ui.accelerationSettings->available()) {
        ui.acceleration->hide();
        ui.accelerationDelimiter->hide();
    }
    ui.notificationsCheckBox->setChecked(Settings::notificationsEnabled());
    ui.projectSavePath->setText(Settings::projectPath());
    ui.videoSavePath->setText(Settings::exportPath());
    ui.audioRecordPath->setText(Settings::audioRecordPath());
    ui.stabilizedFilePath->setText(Settings::stabilizedFilePath());

    for (QAction* action : languageActions)
        if (action && !action->data().isNull())
            impl_->languages.insert(action->data().toString(), action);
    for (auto entry = impl_->languages.cbegin(); entry != impl_->languages.cend(); ++entry) {
        ui.languageComboBox->addItem(entry.value()->text(), entry.key());
        if (entry.value()->isChecked())
            ui.languageComboBox->setCurrentIndex(ui.languageComboBox->count() - 1);
    }

    const std::pair<QToolButton*, QLineEdit*> folders[] = {{ui.projectSavePathButton, ui.projectSavePath},
                                                           {ui.videoSavePathButton, ui.videoSavePath},
                                                           {ui.audioRecordPathButton, ui.audioRecordPath},
                                                           {ui.stabilizedFilePathButton, ui.stabilizedFilePath}};
    for (const auto& [button, field] : folders) {
        QLineEdit* edit = field;
        connect(button, &QToolButton::clicked, this, [this, edit] { browsePathFor(edit); });
    }
    adjustSize();
    auto* account = new Korvel::Social::AuthWidget(this);
    account->setAuthorizer(SocialIntegration::yotubeProtocol());
    account->setProperty("styleHint", QStringLiteral("youtube"));
    ui.sharingWidget->layout()->addWidget(account);
}

PreferencesDialog::~PreferencesDialog() = default;

void PreferencesDialog::accept() {
    const Ui_PreferencesDialog& ui = impl_->ui;
    if (!checkFolder(ui.projectSavePath) || !checkFolder(ui.videoSavePath))
        return;
    Settings::setSoftwareOpengl(ui.softwareOpenglCheckBox->isChecked());
    Settings::setCheckForUpdates(ui.checkForUpdatesCheckBox->isChecked());
    Settings::setSendStatistics(ui.statisticsCheckBox->isChecked());
    Settings::setDontShowStartDialog(!ui.newProjectCheckBox->isChecked());
    Settings::setNotificationsEnabled(ui.notificationsCheckBox->isChecked());
    Settings::setProjectPath(Filesystem::cleanPath(ui.projectSavePath->text()));
    Settings::setExportPath(Filesystem::cleanPath(ui.videoSavePath->text()));
    Settings::setAudioRecordPath(Filesystem::cleanPath(ui.audioRecordPath->text()));
    Settings::setStabilizedFilePath(Filesystem::cleanPath(ui.stabilizedFilePath->text()));
    ui.accelerationSettings->store();
    if (QAction* language = impl_->languages.value(ui.languageComboBox->currentData().toString()))
        language->activate(QAction::Trigger);
    QDialog::accept();
}

void PreferencesDialog::browsePathFor(QWidget* field) {
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (!edit)
        return;
    const QString chosen = Filesystem::browseDirectory(edit->text());
    if (!chosen.isEmpty())
        edit->setText(chosen);
}

void PreferencesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setMinimumSize(size());
    setMaximumSize(size());
}
