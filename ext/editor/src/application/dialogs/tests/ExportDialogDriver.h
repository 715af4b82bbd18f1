#pragma once

// The export dialog worked as a user works it: clicks, typing and the
// choice of a preset by its name.

#include <QtCore/QString>

class QLineEdit;
class QWidget;

namespace ExportDialogTests {

// Clicks the widget in its middle; fails the test when it is null.
void click(QWidget* widget);
// Types the text into the field in place of what it held.
void type(QLineEdit* field, const QString& text);
// Chooses the dialog's tab by its navigation button, then the preset by a
// click on its row; false when the tab has no such preset.
bool choose(QWidget& dialog, const char* tabButton, const QString& preset);
// Fills in the film's name and the folder.
void fillIn(QWidget& dialog, const QString& name, const QString& folder);

}  // namespace ExportDialogTests
