#pragma once

#include <util/Dialog/IDialogStrategy.h>

namespace Dialog {

// Shows nothing and gives fixed answers, so that no modal box stops a
// scripted self-test: go on without saving, overwrite, no restore, skip a
// missing file, keep failed files, decline actions.
class DialogStrategyEmpty : public IDialogStrategy {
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
