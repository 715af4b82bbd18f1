#include "util/Dialog/DialogStrategyEmpty.h"

namespace Dialog {

bool DialogStrategyEmpty::alertModifiedProject(bool& save) const {
    save = false;
    return true;
}

bool DialogStrategyEmpty::alertOverwrite(const QString&) const {
    return true;
}

bool DialogStrategyEmpty::alertRestoreSession() const {
    return false;
}

void DialogStrategyEmpty::showFileInfo(const Media::File*) const {}

void DialogStrategyEmpty::showWarning(const QString&, const QString&, const QString&) const {}

MissingFileAnswer DialogStrategyEmpty::alertMissingFile(const QString&, const QString&) const {
    return Skip;
}

MissingFileAnswer DialogStrategyEmpty::alertUnusableFile(const QString&, UnusablePath) const {
    return Skip;
}

bool DialogStrategyEmpty::showHasFailedFiles(bool, const QString&, const QString&) const {
    return false;
}

void DialogStrategyEmpty::showCriticalError(const QString&) const {}

bool DialogStrategyEmpty::alertAction(const QString&, const QString&, const QString&, const QString&) const {
    return false;
}

}  // namespace Dialog
