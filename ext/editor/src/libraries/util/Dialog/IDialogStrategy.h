#pragma once

#include <util/Dialog/Dialog.h>

namespace Dialog {

// How the dialogs of Dialog.h reach the user; the operations mirror the
// free functions of the same names.
class IDialogStrategy {
public:
    virtual ~IDialogStrategy() = default;

    virtual bool alertModifiedProject(bool& save) const = 0;
    virtual bool alertOverwrite(const QString& path) const = 0;
    virtual bool alertRestoreSession() const = 0;
    virtual void showFileInfo(const Media::File* file) const = 0;
    virtual void showWarning(const QString& title, const QString& text, const QString& detail) const = 0;
    virtual MissingFileAnswer alertMissingFile(const QString& fileName, const QString& folder) const = 0;
    virtual MissingFileAnswer alertUnusableFile(const QString& path, UnusablePath why) const = 0;
    virtual bool showHasFailedFiles(bool askRemove, const QString& text, const QString& detail) const = 0;
    virtual void showCriticalError(const QString& contact) const = 0;
    virtual bool alertAction(const QString& title, const QString& text, const QString& acceptText,
                             const QString& rejectText) const = 0;
};

}  // namespace Dialog
