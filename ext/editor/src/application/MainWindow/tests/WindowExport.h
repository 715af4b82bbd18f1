#pragma once

// A film exported from the main window as a user exports it: through the
// window's export dialog, with the program's own presets.

#include <QtCore/QString>

#include <string>

class MainWindow;

namespace MainWindowTests {

// Puts the program's export presets where the settings read them; before
// the window is made.
void installExportPresets();

// Exports the window's project as MP4 into `folder` through its export
// dialog; the written file, or empty when none was written.
std::string exportFilm(MainWindow& window, const QString& folder);

}  // namespace MainWindowTests
