#pragma once

#include <QtCore/QString>

class KCustomSlider;
class QCheckBox;
class QLabel;
class QVBoxLayout;
class KSpinBox;
class QBoxLayout;
class QHBoxLayout;
class QToolButton;
class QWidget;

// Pieces the mask panels' forms share.
namespace MaskFormParts {

// A 0 to 100 slider that may be edited while it has focus.
KCustomSlider* percentSlider(QWidget* parent, const char* name);
// A 0 to 100 spin box without buttons, following `slider` both ways.
KSpinBox* percentSpin(QWidget* parent, const char* name, KCustomSlider* slider);
// A checkable tool button without text.
QToolButton* modeButton(QWidget* parent, QBoxLayout* layout, const char* name, bool checked);
// A row of mode buttons: spacing 8, no margins.
QHBoxLayout* modeRow(const char* name);
// The outline row under a mask form's settings, then the form's bottom
// spacer, which takes the stretch.
QHBoxLayout* outlineRow(QWidget* panel, QVBoxLayout* column, QLabel*& label, QCheckBox*& outline);
// Sets the container's size, title and style of a modes form.
void setupModesContainer(QWidget* container, const char* name, int width);
// The texts that every form of the censor tool carries.
void setCensorTexts(QWidget* widget, const QString& header);

}  // namespace MaskFormParts
