#pragma once

#include <QtCore/QObject>

namespace FilmMaker {

class Ui_FilmMaker;

// Keeps the film maker's navigation in step with the chain: the steps after
// the import open once the import is usable, the export step once the
// analysis is done and the preview holds clips.
class ControlsStateHandler : public QObject {
public:
    ControlsStateHandler(Ui_FilmMaker& form, QObject* parent);

    void update();

    bool importValid = false;
    bool analysing = false;
    bool previewValid = false;

private:
    Ui_FilmMaker& form_;
};

}  // namespace FilmMaker
