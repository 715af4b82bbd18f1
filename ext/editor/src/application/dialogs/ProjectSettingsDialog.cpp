#include "dialogs/ProjectSettingsDialog.h"

#include "dialogs/ProjectSettingsDialogForm.h"
#include "dialogs/ProjectSettingsWidget.h"

#include <widgets/Workaround/Ui.h>

#include <QtWidgets/QHBoxLayout>

struct ProjectSettingsDialog::Impl {
    Ui_ProjectSettingsDialog ui;
    ProjectSettingsWidget* widget = nullptr;
};

ProjectSettingsDialog::ProjectSettingsDialog(QWidget* parent) : QDialog(parent), impl_(std::make_unique<Impl>()) {
    impl_->ui.setupUi(this);
    impl_->widget = new ProjectSettingsWidget;
    impl_->ui.settingsLayout->addWidget(impl_->widget);
    adjustSize();
    Workaround::Ui::apply(this);
}

ProjectSettingsDialog::~ProjectSettingsDialog() = default;

void ProjectSettingsDialog::setSources(const Media::Video* video, const Media::Audio* audio) {
    impl_->widget->setSources(video, audio);
}

void ProjectSettingsDialog::accept() {
    impl_->widget->apply();
    QDialog::accept();
}

void ProjectSettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setMinimumSize(size());
    setMaximumSize(size());
}
