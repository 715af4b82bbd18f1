#pragma once

#include <logic/Overlay/SceneTiming.h>

#include <QtCore/QByteArray>
#include <QtCore/QEasingCurve>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <map>

class GraphicsEffectClip;
class PropertyAnimationControlled;
class QAbstractAnimation;
class QGraphicsObject;
class QGraphicsScene;
class QObject;
class SequentialAnimationControlled;
class SvgItem;
class TimelineAnimationWrapper;
class TimerItem;
class TitleItem;
class VideoItem;

namespace Overlay {
class Item;
}

// The building blocks of title scenes: an element of a preset becomes a
// graphics item placed from the 1280 by 720 reference frame, shown only in
// its time window, with its animation role; and the animation pieces that
// scripts and roles combine. Every animation, wrapper and switcher made here
// is a Qt child of the object it animates (or of the effect it drives), and
// none is started: the scene clock positions them. Used on the thread that
// builds the scene.
namespace TitleHelper {

enum Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

// Builds an element's role animation; null when there is nothing to animate.
using RoleFunction = std::function<QAbstractAnimation*(QGraphicsObject*, const SceneTiming&)>;

// The animation roles by name; filled once by TitleOverlayProvider.
extern std::map<QString, RoleFunction> standardRoleMap;

// `milliseconds` divided by the timing's speed, truncated (and held within
// int). Throws std::invalid_argument for a speed of 0 or below, which no
// animation can be played at.
int scaledLength(int milliseconds, const SceneTiming& timing);

// A new text item (a timer item for timers) filled from the element. The
// caller owns it.
TitleItem* createEditItem(const Overlay::Item& element, const QSizeF& size);
// Writes into the timer item's text the clock its settings give `passed`
// milliseconds into its title, as the timer script runs it.
void showClock(TimerItem* item, int passed);
// Loads the element's text, default font, width, arc radius, outline and
// placement into the item, outside the document's undo history.
void fillEditItem(TitleItem* item, const Overlay::Item& element, const QSizeF& size);
// A new vector picture item for the element, playing for `duration` ms.
SvgItem* createEditItemSvg(const Overlay::Item& element, const QSizeF& size, int duration);
// A new video item for the element, registered with the video-sticker
// controller.
VideoItem* createEditItemVideo(const Overlay::Item& element, const QSizeF& size, int unused);

// The element's item for a scene of `size`, following the scene clock; null
// for an element type without an item. Refuses a speed of 0 or below.
QGraphicsObject* createGraphicsItem(const Overlay::Item& element, QSizeF size, const SceneTiming& timing);
// Adds the element's item to the scene with its role and shown only in its
// window; null, adding nothing, for an empty window or a type without an
// item. Refuses a speed of 0 or below.
QGraphicsObject* addTimedItem(const Overlay::Item& element, const SceneTiming& timing, QGraphicsScene* scene);
// The timing wrapper of the element's role, or null for a role without
// animation or not in standardRoleMap.
TimelineAnimationWrapper* createStandardRole(QGraphicsObject* object, const Overlay::Item& element,
                                             const SceneTiming& timing);
// Shows the object only inside the window; replaces the window given before.
void addVisibilitySwitcher(QGraphicsObject* object, const SceneTiming& timing);
// Plays `animation` over the timing's window; the wrapper takes it over.
TimelineAnimationWrapper* addTimingWrapper(QObject* target, QAbstractAnimation* animation, const SceneTiming& timing);

// `animation`, a pause of at least 1000 ms, then a fade of the object's
// opacity to 0 within `total` ms when there is room for one.
SequentialAnimationControlled* addFadeOutToAnimation(PropertyAnimationControlled* animation, QGraphicsObject* object,
                                                     int total, int fadeLength);
// Moves the object across the whole scene, from just outside one edge to
// just outside the opposite one, shifted by the offsets.
PropertyAnimationControlled* makeRollAnimation(QGraphicsObject* object, int duration, bool vertical, bool forward,
                                               double startOffset, double endOffset, QEasingCurve::Type easing);
// Folds the object's parents' and position's transforms into its own
// transform, so that "x" and "y" move it in scene coordinates.
void setDefaultTransform(QGraphicsObject* object);
PropertyAnimationControlled* addPropertyAnimation(QObject* target, const QByteArray& property, int duration,
                                                  const QVariant& start, const QVariant& end,
                                                  QEasingCurve::Type easing);
// Zooms between the object's size and one that fills 1 / 0.6 of the scene
// height, within 4000 ms at speed 1, then holds.
SequentialAnimationControlled* makeZoomAnimation(QGraphicsObject* object, const SceneTiming& timing, bool fromLarge);
// Opens (or closes) the clip effect's rectangle from (to) one edge of the
// object over the window.
PropertyAnimationControlled* addSlideEffectAppearing(QGraphicsObject* object, GraphicsEffectClip* clip,
                                                     const SceneTiming& timing, Direction direction,
                                                     QEasingCurve::Type easing);
PropertyAnimationControlled* addSlideEffectDisappearing(QGraphicsObject* object, GraphicsEffectClip* clip,
                                                        const SceneTiming& timing, Direction direction,
                                                        QEasingCurve::Type easing);
// Moves the object into (out of) its place by its own size over the window.
PropertyAnimationControlled* addShiftAppearing(QGraphicsObject* object, const SceneTiming& timing, Direction direction,
                                               QEasingCurve::Type easing);
PropertyAnimationControlled* addShiftDisappearing(QGraphicsObject* object, const SceneTiming& timing,
                                                  Direction direction, QEasingCurve::Type easing);

}  // namespace TitleHelper
