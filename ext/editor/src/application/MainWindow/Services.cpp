#include "MainWindow/MainWindow.h"
#include "MainWindow/MainWindowForm.h"
#include "MainWindow/MainWindowImpl.h"

#include <util/StatisticsWidgetsParser.h>
#include <util/Update.h>

#include <QtWidgets/QAction>

void MainWindow::connectServices() {
    StatisticsWidgetsParser().parseWidgets(this);
    connect(impl_->form->actionCheckForUpdates, &QAction::triggered, this, [this] { Update::verboseCheck(this); });
    for (QAction* about : {impl_->form->actionAbout, impl_->form->action_About})
        connect(about, &QAction::triggered, this, &MainWindow::showAbout);
}
