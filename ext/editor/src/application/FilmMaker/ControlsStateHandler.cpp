#include "FilmMaker/ControlsStateHandler.h"

#include "FilmMaker/FilmMaker.h"
#include "FilmMaker/NavigationButton.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

namespace FilmMaker {

ControlsStateHandler::ControlsStateHandler(Ui_FilmMaker& form, QObject* parent) : QObject(parent), form_(form) {}

void ControlsStateHandler::update() {
    const int page = form_.workspace->currentIndex();
    for (QWidget* step : {static_cast<QWidget*>(form_.nextButton), static_cast<QWidget*>(form_.themeButton),
                          static_cast<QWidget*>(form_.audioButton), static_cast<QWidget*>(form_.previewButton)})
        step->setEnabled(importValid);
    const bool exportReady = !analysing && previewValid;
    form_.saveShareButton->setEnabled(exportReady);
    form_.prevButton->setVisible(page != 0);
    form_.nextButton->setVisible(page != 3);
    form_.nextButton->setEnabled(importValid && (page != 2 || exportReady));
    form_.durationFrame->setVisible(page < 2);
}

}  // namespace FilmMaker
