#include "util/Dialog/Dialog.h"

#include "util/Dialog/DialogProvider.h"
#include "util/Dialog/IDialogStrategy.h"

namespace Dialog {

void initialize(bool autotest) {
    DialogProvider::m_isAutotest = autotest;
}

bool alertModifiedProject(bool& save) {
    return DialogProvider::instance()->alertModifiedProject(save);
}

bool alertOverwrite(const QString& path) {
    return DialogProvider::instance()->alertOverwrite(path);
}

bool alertRestoreSession() {
    return DialogProvider::instance()->alertRestoreSession();
}

void showFileInfo(const Media::File* file) {
    DialogProvider::instance()->showFileInfo(file);
}

void showWarning(const QString& title, const QString& text, const QString& detail) {
    DialogProvider::instance()->showWarning(title, text, detail);
}

MissingFileAnswer alertMissingFile(const QString& fileName, const QString& folder) {
    return DialogProvider::instance()->alertMissingFile(fileName, folder);
}

MissingFileAnswer alertUnusableFile(const QString& path, UnusablePath why) {
    return DialogProvider::instance()->alertUnusableFile(path, why);
}

bool showHasFailedFiles(bool askRemove, const QString& text, const QString& detail) {
    return DialogProvider::instance()->showHasFailedFiles(askRemove, text, detail);
}

void showCriticalError(const QString& contact) {
    DialogProvider::instance()->showCriticalError(contact);
}

bool alertAction(const QString& title, const QString& text, const QString& acceptText, const QString& rejectText) {
    return DialogProvider::instance()->alertAction(title, text, acceptText, rejectText);
}

}  // namespace Dialog
