#pragma once

#include <QtCore/QList>

#include <initializer_list>

class QAbstractButton;
class QButtonGroup;
class QObject;
class QSlider;
class QWidget;

// How the mask panels move values between their controls and the mask.
namespace MaskControls {

// A fraction shown on a 0 to 100 control, rounded.
int toPercent(double fraction);
double fromPercent(int percent);
// The slider's tool tip shows its value as "35%".
void showValueAsToolTip(QSlider* slider);
// An exclusive group of the buttons, in this order, owned by `owner`.
QButtonGroup* exclusiveGroup(QObject* owner, std::initializer_list<QAbstractButton*> buttons);
// Checks the button at `index`; another index leaves them as they are.
void check(std::initializer_list<QAbstractButton*> buttons, int index);
void enableAll(const QList<QWidget*>& widgets, bool enabled);

}  // namespace MaskControls
