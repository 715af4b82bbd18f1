#include "MainWindow/MainWindowImpl.h"

#include "MainWindow/Autotester.h"
#include "MainWindow/CommandProvider.h"
#include "MainWindow/ModalWork.h"
#include "MainWindow/ReportHelper.h"
#include "MainWindow/TimelineProvider.h"

#include <dialogs/ExportDialog.h>
#include <dialogs/StartDialog/StartDialog.h>
#include <util/StatisticsWidgetsParser.h>
#include <util/Update.h>
#include <handlers/DragAndDropHandler.h>
#include <settings/Customization.h>
#include <settings/FileDialogs.h>
#include <settings/Filesystem.h>
#include <settings/RecentPaths.h>
#include <settings/Settings.h>
#include <util/Dialog/Dialog.h>
#include <view/Player/PlayerControlPanel.h>
#include <view/Timeline/TimelineWidget.h>

#include <interface/AppEvents/Sender.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Statistics/Messages.h>
#include <interface/Timeline/Object.h>

#include <appshell/Application.h>
#include <appshell/ApplicationBase.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>

namespace {

class StatisticsHelper : public PubSub::Publisher<Statistics::ExportClickedNotification> {
public:
    StatisticsHelper() : PubSub::Agent("StatisticsHelper") {}
};

}  // namespace

void MainWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // The first start follows the first paint of the process, once.
    static bool started = false;
    if (started || !impl_->startPending)
        return;
    started = true;
    acceptExternalDragAndDrop(false);
    QTimer::singleShot(500, this, &MainWindow::start);
}

void MainWindow::start() {
    emit windowReady();
    // The self-test publishes its description in answer to the signal.
    if (impl_->autotester->isTestMode()) {
        impl_->reportHelper->setAutotestMode(true);
    } else {
        impl_->autotester->setTimeline(nullptr);
        Update::autoCheck(this);
    }
    TimelineProvider& provider = *impl_->timelineProvider;
    const bool restored = provider.hasAutoSave() && restoreProject();
    // Carries out what the command line and other publishers held.
    impl_->commandProvider = new CommandProvider(this);
    // A close held meanwhile wants no new project, which would drop the
    // autosave that was not answered.
    if (!restored && !impl_->closeHeld && provider.projectPath().isEmpty() && !provider.isBusy() &&
        !provider.isModified() && !impl_->commandProvider->filesAdded())
        newProject(impl_->autotester->isTestMode());
    acceptExternalDragAndDrop(true);
    AppEvents::publish(AppEvents::EditorStarted);
}

bool MainWindow::restoreProject() {
    Waiter waiter;
    impl_->currentWaiter = &waiter;
    const bool restore = Dialog::alertRestoreSession();
    AppEvents::publish(AppEvents::AutoSaveRestoring);
    if (restore)
        impl_->timelineProvider->loadAutoSave();
    else if (!waiter.isCancelled())
        impl_->timelineProvider->flush();
    return restore;
}

bool MainWindow::settleModifiedProject(const Waiter* guard, bool& saved) {
    saved = false;
    if (!impl_->timelineProvider->isModified())
        return true;
    bool save = false;
    if (!Dialog::alertModifiedProject(save))
        return false;
    if (guard && guard->isCancelled())
        return false;
    if (!save)
        return true;
    saved = saveProject();
    return saved;
}

bool MainWindow::newProject(bool skipStartDialog) {
    Waiter waiter;
    impl_->currentWaiter = &waiter;
    bool saved = false;
    if (!settleModifiedProject(&waiter, saved))
        return false;
    TimelineProvider& provider = *impl_->timelineProvider;
    if (!saved)
        provider.flush();
    // The project stays as it is behind the start dialog: emptied before it,
    // it would be autosaved empty under its own name meanwhile.
    StartDialog dialog(this);
    connect(&waiter, &Waiter::cancelled, &dialog, &QWidget::close);
    Customization::apply(&dialog);
    StatisticsWidgetsParser().parseWidgets(&dialog);
    QString path;
    if (!skipStartDialog && !Settings::dontShowStartDialog()) {
        dialog.exec();
        path = dialog.selectedProjectPath();
    }
    provider.prepare();
    provider.ready();
    if (!path.isEmpty())
        loadProject(path);
    else if (dialog.mode == StartDialog::EasyMode)
        emit filmMakerRequested();
    return true;
}

void MainWindow::openProject(QString path) {
    bool saved = false;
    if (!settleModifiedProject(nullptr, saved))
        return;
    if (path.isEmpty())
        path = Filesystem::openProject(QString());
    if (path.isEmpty())
        return;
    Settings::setProjectPath(Filesystem::cleanPath(QFileInfo(path).absolutePath()));
    loadProject(path);
}

void MainWindow::loadProject(const QString& path) {
    if (Waiter* waiter = impl_->currentWaiter; waiter && waiter->isDeferring()) {
        waiter->defer([this, path] { openProject(path); });
        return;
    }
    TimelineProvider& provider = *impl_->timelineProvider;
    provider.flush();
    AppEvents::publish(AppEvents::ProjectLoading);
    provider.load(path);
    // An autosave that a crash left beside the project is offered now, so
    // that the project's next autosave does not replace it unseen.
    if (!impl_->closeHeld && provider.hasLeftOverAutoSave())
        restoreProject();
    Project::addToRecent(path);
    emit recentProjectsChanged();
    impl_->form->timeline->scrollToBegin();
    emit projectLoaded(provider.projectPath());
}

bool MainWindow::saveProject() {
    TimelineProvider& provider = *impl_->timelineProvider;
    const QString path = provider.projectPath();
    if (!path.isEmpty() && provider.save(path))
        return true;
    // Asked again after each failed save; a cancel gives up.
    SaveAs result = saveAs();
    while (result == SaveAs::Failed)
        result = saveAs();
    return result == SaveAs::Saved;
}

bool MainWindow::saveProjectAs() { return saveAs() == SaveAs::Saved; }

MainWindow::SaveAs MainWindow::saveAs() {
    TimelineProvider& provider = *impl_->timelineProvider;
    acceptExternalDragAndDrop(false);
    const QString target = Filesystem::saveProject(provider.projectPath());
    SaveAs result = SaveAs::Cancelled;
    if (!target.isEmpty())
        result = provider.save(target) ? SaveAs::Saved : SaveAs::Failed;
    if (result == SaveAs::Saved) {
        Project::addToRecent(provider.projectPath());
        emit recentProjectsChanged();
    }
    acceptExternalDragAndDrop(true);
    return result;
}

void MainWindow::addFile(QString path) { impl_->form->timeline->addFiles({path}); }

void MainWindow::openAddFilesDialog() {
    acceptExternalDragAndDrop(false);
    const QStringList files = Filesystem::openFiles(Filesystem::VideoKind | Filesystem::AudioKind | Filesystem::ImageKind);
    acceptExternalDragAndDrop(true);
    if (!files.isEmpty())
        impl_->form->timeline->addFiles(files);
}

void MainWindow::openAddDirectoryDialog() {
    acceptExternalDragAndDrop(false);
    const QStringList files = Filesystem::openDirectory();
    acceptExternalDragAndDrop(true);
    if (!files.isEmpty())
        impl_->form->timeline->addFiles(files);
}

void MainWindow::runOutsideModalWork(std::function<void()> call) {
    if (Waiter* waiter = impl_->currentWaiter; waiter && waiter->isDeferring()) {
        waiter->defer(std::move(call));
        return;
    }
    impl_->modalWork->whenDone(std::move(call));
}

void MainWindow::holdClose() {
    if (impl_->closeHeld)
        return;
    impl_->closeHeld = true;
    impl_->modalWork->end();
    impl_->modalWork->whenDone([this] {
        impl_->closeHeld = false;
        // A quit closes every window again, this one included.
        if (auto* application = Korvel::App::ApplicationBase::self();
            application && Korvel::App::Application::instance().IsTerminating())
            application->TryToQuit();
        else
            close();
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    // The window never goes while a nested loop over it runs, nor before a
    // held close that waits for the loops to return.
    if (impl_->closeHeld || impl_->modalWork->isRunning()) {
        holdClose();
        return;
    }
    // A termination signal asks nothing: the autosave stays for the next
    // start to offer.
    const bool terminating = Korvel::App::Application::instance().IsTerminating();
    bool saved = false;
    if (!terminating && !settleModifiedProject(nullptr, saved))
        return;
    // A self-test leaves the user's layout alone.
    if (!impl_->autotester->isTestMode())
        saveSettings();
    if (!saved && !terminating)
        impl_->timelineProvider->flush();
    emit windowClosed();
    QMainWindow::closeEvent(event);
}

void MainWindow::exportToMediaFile() { showExportDialog(static_cast<Export::ExportTab>(0)); }

void MainWindow::showExportDialogVideo() { showExportDialog(Export::ExportTab::Video); }

void MainWindow::showExportDialogAudio() { showExportDialog(Export::ExportTab::Audio); }

void MainWindow::showExportDialogOnline() { showExportDialog(Export::ExportTab::Online); }

void MainWindow::showExportDialog(Export::ExportTab tab) {
    const Timeline::Object* timeline = impl_->timelineProvider->timeline();
    if (!impl_->exportDialog || !timeline->composition)
        return;
    // The player shows the project's frame behind the dialog, paused.
    impl_->form->playerControlPanel->stop();
    showProjectComposition();
    {
        StatisticsHelper statistics;
        PubSub::publish(Statistics::ExportClickedNotification(timeline));
    }
    impl_->exportDialog->openTab(tab);
    impl_->exportDialog->exec();
}
