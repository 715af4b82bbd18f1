#pragma once

#include <QtCore/QString>

// Names of autosave files, derived from project file names by plain string
// rules (no patterns): beside a project file, "autosave" and a dot go before
// its extension, /Movies/Trip.rmpj giving /Movies/Trip.autosave.rmpj; a
// name without extension takes ".autosave" at its end. A project that was
// never saved autosaves into the project folder, each unsaved timeline under
// a name of its own: "autosave.<ext>" for slot 0, "autosave-<slot>.<ext>"
// after it.
namespace State {

// `extension` is the project file extension without dot, `folder` the
// project folder; both are used only for an empty `savePath`.
QString savePath2autoSavePath(const QString& savePath, const QString& extension, const QString& folder,
                              int slot = 0);

// The project file an autosave belongs to: empty for the autosave of an
// unsaved project (any slot), the name without "autosave." for one beside a
// project file, and the path unchanged when it is no autosave name.
QString autoSavePath2savePath(const QString& autoSavePath, const QString& extension);

}  // namespace State
