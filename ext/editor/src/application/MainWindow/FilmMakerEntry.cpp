#include "MainWindow/MainWindowImpl.h"

#include "MainWindow/TimelineProvider.h"

#include <FilmMaker/ExportPage.h>
#include <FilmMaker/FilmMaker.h>
#include <dialogs/ExportDialog.h>
#include <util/StatisticsWidgetsParser.h>
#include <view/Player/PlayerControlPanel.h>
#include <view/Player/PlayerView.h>

#include <interface/AppEvents/Sender.h>
#include <interface/CompositionProvider/CompositionProvider.h>

#include <memory>

void MainWindow::startFilmMaker() {
    if (!newProject(true))
        return;
    int result = 0;
    {
        FilmMaker::FilmMaker dialog(this);
        dialog.setTimeline(impl_->timelineProvider->timeline());
        dialog.setVideoDevice(impl_->form->playerView->videoDevice());
        dialog.setPlayback(impl_->form->playerControlPanel->playback());
        AppEvents::publish(AppEvents::FilmMakerStarted);
        StatisticsWidgetsParser().parseWidgets(&dialog);
        result = dialog.exec();
    }
    AppEvents::publish(result != 0 ? AppEvents::FilmMakerDone : AppEvents::FilmMakerCancelled);
    if (result != FilmMaker::ExportPage::ExportProject && result != FilmMaker::ExportPage::Upload)
        return;
    const Export::ExportTab tab =
        result == FilmMaker::ExportPage::ExportProject ? Export::ExportTab::Video : Export::ExportTab::Online;
    CompositionProvider* project = impl_->projectProvider;
    if (project->composition()) {
        showExportDialog(tab);
        return;
    }
    // The export waits until the player shows the project again.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(project, &CompositionProvider::activated, this, [this, connection, tab] {
        disconnect(*connection);
        if (!impl_->currentWaiter)
            showExportDialog(tab);
    });
}
