#include "MainWindow/MainWindow.h"
#include "MainWindow/MainWindowForm.h"
#include "MainWindow/MainWindowImpl.h"

#include <util/StatisticsWidgetsParser.h>
#include <util/Update.h>

#include <QtWidgets/QAction>

void MainWindow::connectServices() {
    StatisticsWidgetsParser().parseWidgets(this);
    connect(impl_->form->actionCheckForUpdates, &QAction::triggered, this, [this] { Update::verboseCheck(this); });
}
