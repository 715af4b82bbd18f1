#include "dialogs/StartDialog/StartDialog.h"

#include "dialogs/StartDialog/ModeButton.h"
#include "dialogs/StartDialog/StartDialogForm.h"

#include <settings/FileDialogs.h>
#include <settings/RecentPaths.h>
#include <widgets/KLabel.h>

#include <appshell/Application.h>
#include <appshell/ILinksManager.h>
#include <appshell/StyleSheets.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <glog/logging.h>

#include <vector>

namespace {

const bool lookAdded = [] {
    Korvel::App::AddOwnStyleSheet(QStringLiteral(":/StartDialog/startdialog.qss"));
    return true;
}();

// Puts the row's items back in reverse order.
void reverseRow(QBoxLayout* row) {
    std::vector<QLayoutItem*> items;
    while (QLayoutItem* item = row->takeAt(row->count() - 1))
        items.push_back(item);
    for (QLayoutItem* item : items)
        row->addItem(item);
}

}  // namespace

StartDialog::StartDialog(QWidget* parent)
    : PubSub::Agent("StartDialog"), QDialog(parent), form_(new Ui_StartDialog) {
    form_->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    connect(form_->fullMode, &QToolButton::clicked, this, [this] {
        mode = FullFeatureMode;
        accept();
    });
    connect(form_->easyMode, &QToolButton::clicked, this, [this] {
        mode = EasyMode;
        accept();
    });
    // Without its link the help button would do nothing: it shows as unavailable.
    const auto links = Korvel::App::Application::instance().GetLinksManager();
    const char* const guideKey = "USER_GUIDE_URL_newprojectdialog";
    form_->help->setEnabled(links && links->HasLink(guideKey));
    connect(form_->help, &QToolButton::clicked, this, [guideKey] {
        if (const auto links = Korvel::App::Application::instance().GetLinksManager())
            links->OpenLink(guideKey);
    });
    connect(form_->openProject, &KLabel::clicked, this, &StartDialog::openProject);
    for (QBoxLayout* row : {static_cast<QBoxLayout*>(form_->topLayout), static_cast<QBoxLayout*>(form_->projectLayout),
                            static_cast<QBoxLayout*>(form_->bottomLayout)})
        reverseRow(row);
}

StartDialog::~StartDialog() {
    newProject_.isEasyMode = mode == EasyMode;
    PubSub::publish(State::NewProjectDoneNotification(&newProject_));
    delete form_;
}

QString StartDialog::selectedProjectPath() const { return projectPath_; }

void StartDialog::setLogoPixmap(const QPixmap& pixmap) {
    logoPixmap_ = pixmap;
    if (pixmap.isNull() || pixmap.height() == 0)
        return;
    form_->logo->setFixedSize(qRound(pixmap.width() / 2.0), qRound(pixmap.height() / 2.0));
}

void StartDialog::openProject() {
    const QStringList recent = Filesystem::recentProjects();
    const QString folder = recent.isEmpty() ? QString() : QFileInfo(recent.first()).absoluteDir().absolutePath();
    projectPath_ = Filesystem::openProject(folder);
    if (!projectPath_.isEmpty())
        accept();
}

void StartDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    newProject_.isDialogShown = true;
}
