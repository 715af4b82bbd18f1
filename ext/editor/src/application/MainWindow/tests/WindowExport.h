#pragma once

// A film exported from the main window as a user exports it: through the
// window's export dialog, with the program's own presets.

#include "MainWindowFixture.h"

#include <QtCore/QString>

#include <functional>
#include <string>

class MainWindow;

namespace MainWindowTests {

// Puts the program's export presets where the settings read them; before
// the window is made.
void installExportPresets();

// The window with the program's export presets among its resources.
class ExportingWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override;
};

// Exports the window's project as MP4 into `folder` through its export
// dialog; the written file, or empty when none was written.
std::string exportFilm(MainWindow& window, const QString& folder);
// The same with the preset of that name, on the dialog's tab of that
// navigation button. `failure`, when given, gets the text of a result
// dialog that tells of a failure.
std::string exportFilm(MainWindow& window, const QString& folder, const char* tabButton, const QString& preset,
                       QString* failure = nullptr);

// How an MP4 export through the window ended.
struct ExportEnd {
    // The saving window closed by itself within a minute; otherwise it
    // was cancelled then.
    bool ended = false;
    bool failed = false;
    // The result box's description or error, and its extra line (empty
    // when hidden).
    QString words;
    QString additionalInfo;
};
// Exports as MP4 into `folder`, and tells how it ended; `during`, when
// given, runs once the saving window shows progress. The written file, or
// empty.
std::string exportFilm(MainWindow& window, const QString& folder, ExportEnd& end,
                       const std::function<void()>& during = {});

}  // namespace MainWindowTests
