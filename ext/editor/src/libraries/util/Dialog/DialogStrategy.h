#pragma once

#include <util/Dialog/IDialogStrategy.h>

namespace Dialog {

// Asks the user through modal message boxes.
class DialogStrategy : public IDialogStrategy {
public:
    bool alertModifiedProject(bool& save) const override;
    bool alertOverwrite(const QString& path) const override;
    bool alertRestoreSession() const override;
    void showFileInfo(const Media::File* file) const override;
    void showWarning(const QString& title, const QString& text, const QString& detail) const override;
    MissingFileAnswer alertMissingFile(const QString& fileName, const QString& folder) const override;
    MissingFileAnswer alertUnusableFile(const QString& path, UnusablePath why) const override;
    bool showHasFailedFiles(bool askRemove, const QString& text, const QString& detail) const override;
    void showCriticalError(const QString& contact) const override;
    bool alertAction(const QString& title, const QString& text, const QString& acceptText,
                     const QString& rejectText) const override;
};

}  // namespace Dialog
