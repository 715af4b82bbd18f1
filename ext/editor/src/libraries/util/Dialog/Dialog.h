#pragma once

#include <QtCore/QString>

namespace Media {
class File;
}

// The questions and notices that the editor puts to the user. Each function
// asks the strategy current at the call (message boxes, or fixed answers in
// the autotest mode). GUI thread only.
namespace Dialog {

enum MissingFileAnswer { Abort = 0, Skip = 1, Browse = 2 };
// Why a media path that is there, in some way, can not be opened.
enum UnusablePath { NotARegularFile, NotALocalPath };

// Chooses the strategy of later calls: fixed answers when autotest is set.
void initialize(bool autotest);

// Whether to go on with an operation on a modified project; `save` tells
// whether to save first.
bool alertModifiedProject(bool& save);
bool alertOverwrite(const QString& path);
bool alertRestoreSession();
void showFileInfo(const Media::File* file);
// The text is rich text; the detail, plain text, is shown on request.
void showWarning(const QString& title, const QString& text, const QString& detail = QString());
MissingFileAnswer alertMissingFile(const QString& fileName, const QString& folder);
// The same question about a path that names no file to open.
MissingFileAnswer alertUnusableFile(const QString& path, UnusablePath why);
// True when the user chose to remove the files; meaningless unless asked.
bool showHasFailedFiles(bool askRemove, const QString& text, const QString& detail = QString());
// `contact` is a "mailto:" link.
void showCriticalError(const QString& contact);
// Empty button texts keep the standard labels. The text is rich text.
bool alertAction(const QString& title, const QString& text, const QString& acceptText, const QString& rejectText);

}  // namespace Dialog
