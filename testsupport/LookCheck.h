#pragma once

// What a person sees as unfinished in a shown window: walks the window and
// its visible descendants, and the items of the graphics scenes they show,
// and names each fault by the widget's object path.
//
// Faults: a button that shows neither text nor picture; a widget shown at
// zero width or height, unless it lies in a panel folded to no size; a
// colour property of the program's own widget classes that is invalid, or a
// picture property (QPixmap, QIcon, QImage or a picture path) that is null
// or names no picture that loads; sibling tiles of a scene that overlap;
// sibling buttons and labels that their layout squeezed over each other or
// out of the widget that holds them; sibling widgets placed by hand (notes,
// prompts, callouts) that cover each other, and texts placed by hand that
// stick out of the widget that holds them; a text that its layout cut
// (elided or clipped) although its row has room for it whole, or that its
// owner placed by hand at a size that cuts it although the widget holding
// it has room for it whole; a label that its layout narrows below its
// text, so that it clips the text's end; a tool button that draws its
// picture at less than half its size; a text, a link in a text, or a text
// colour of the program's own widget classes, of less than 3:1 contrast
// against the colour painted most under it; a selected item of a scene
// whose mark has less than 3:1 contrast against the item or the ground
// around it; a window titled by its form's key (its object or class name);
// a slider that the program disabled but that is drawn like its enabled twin.

#include <QtCore/QStringList>

class QAbstractButton;
class QImage;
class QObject;
class QRect;
class QToolButton;
class QWidget;

namespace TestSupport {

QStringList lookFaults(QWidget* window);

// The widget (a button, a label) as it looks with the style sheet's
// picture taken away: an empty widget of its size and state.
QImage withoutPicture(QWidget* widget);
// The pixels in which two pictures differ; every pixel when their sizes do.
int differingPixels(const QImage& one, const QImage& other);
// The smallest rectangle holding the pixels in which two pictures of one
// size differ.
QRect differingArea(const QImage& one, const QImage& other);

// The contrast ratio of two colours as the web's accessibility guidelines
// define it, from 1 (the same) to 21 (black on white).
double contrast(const QColor& one, const QColor& other);
// The contrast of the colour a tool button's picture paints most against
// the colour of the button without it; 1 for a picture that paints nothing.
double pictureContrast(QToolButton* button);
// The colour that covers most of `area` of the picture.
QColor mostPainted(const QImage& picture, const QRect& area);

// The object names from the window down to `object`, by class name where
// one has none: "MainWindow/centralWidget/QToolButton".
QString objectPath(const QObject* object);

}  // namespace TestSupport
