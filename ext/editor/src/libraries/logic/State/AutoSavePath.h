#pragma once

#include <QtCore/QString>

#include <functional>

// Names of autosave files, derived from project file names by plain string
// rules (no patterns): beside a project file, "autosave" and a dot go before
// its extension, /Movies/Trip.rmpj giving /Movies/Trip.autosave.rmpj; a
// name without extension takes ".autosave" at its end. A project that was
// never saved autosaves into the program's own folder for them, each unsaved
// timeline under a name of its own: "autosave.<ext>" for slot 0,
// "autosave-<slot>.<ext>" after it; only there are these names autosaves,
// elsewhere they are the user's projects. An autosave that can't be written
// where it belongs goes into the program's own fallback folder, which
// mirrors the file system: /Movies/Trip.autosave.rmpj becomes
// <fallback>/Movies/Trip.autosave.rmpj.
namespace State {

// Where the autosaves of a program go.
struct AutoSavePlaces {
    // The project file extension, without dot.
    QString extension;
    // The folder of the autosaves of projects never saved, asked again at
    // each of them.
    std::function<QString()> folder;
    // The program's own folder for the autosaves that can't be written
    // where they belong; none when empty.
    QString fallback;
};

// `extension` is the project file extension without dot, `folder` the
// folder of the unsaved autosaves; both are used only for an empty
// `savePath`.
QString savePath2autoSavePath(const QString& savePath, const QString& extension, const QString& folder,
                              int slot = 0);

// The project file an autosave belongs to: empty for the autosave of an
// unsaved project (any slot, in the places' folder), the name without
// "autosave." for one beside a project file, and the path unchanged when it
// is no autosave name. An autosave inside the places' fallback stands for
// the one at its mirrored place.
QString autoSavePath2savePath(const QString& autoSavePath, const AutoSavePlaces& places);

// The place of the autosave inside `fallback`; empty without a fallback.
QString fallbackAutoSavePath(const QString& autoSavePath, const QString& fallback);

}  // namespace State
