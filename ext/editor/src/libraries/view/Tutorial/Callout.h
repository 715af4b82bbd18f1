#pragma once

class QLabel;
class QRect;
class QWidget;

// The text callouts of the tutorial pages.
namespace Callout {

QLabel* make(QWidget* page, const char* name);
// Translates the text in the context and lets the callout take its size.
void setText(QLabel* callout, const char* context, const char* text);
// Right of the rectangle, centred on it vertically.
void besideRight(QLabel* callout, const QRect& rect);

}  // namespace Callout
