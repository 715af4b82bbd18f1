#include <interface/Autotest/View.h>

namespace Autotest {

void View::autotestChanged(const Object* object, const Object* old, const Object* current) {
    if (old->currentAction == current->currentAction)
        return;
    stepChanged(object);
    switch (current->currentAction) {
    case ActionType::OpenProject:
        openProject(object);
        break;
    case ActionType::SetExportSettings:
        setExportSettings(object);
        break;
    case ActionType::StartExport:
        startExport(object);
        break;
    case ActionType::ExitEditor:
        exitEditor(object);
        break;
    case ActionType::CheckVideoEffects:
        checkVideoEffects(object);
        break;
    case ActionType::CheckTransitions:
        checkTransitions(object);
        break;
    case ActionType::OpenFiles:
        openFiles(object);
        break;
    }
}

}  // namespace Autotest
