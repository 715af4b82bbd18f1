#pragma once

#include <QtCore/QString>

namespace Korvel::App {

// The program's own style sheets: each view library adds the sheet of its
// widgets (a file or resource path) once, before the look is applied.
void AddOwnStyleSheet(const QString& path);

// The texts of the base sheet of Qt's own widgets and of the added sheets,
// in the order they were added; a sheet that cannot be read is logged and
// left out.
QString OwnStyleSheet();

// Gives the application the style sheet of the installed look and feel, or
// the program's own sheets when none is installed, and its links the
// colour the sheet gives the label named "linkColour". Needs a
// QApplication.
void ApplyStyleSheet();

}  // namespace Korvel::App
