#pragma once

#include <logic/Overlay/TitleHelper.h>

class QAbstractAnimation;
class QGraphicsObject;

// The element-level animations that a title preset names as an element's
// role. Each builds, for an item and its window, an animation to be played
// over the window by the scene clock (TitleHelper::createStandardRole), or
// null when there is nothing to animate; everything it makes belongs to the
// item or to the graphics effect it gives the item. Lengths given at speed 1
// are divided by the timing's speed; a speed of 0 or below is refused with
// std::invalid_argument.
namespace Role {

// Across the scene from right to left, or from bottom to top, over the window.
QAbstractAnimation* creepingLine(QGraphicsObject* item, const SceneTiming& timing);
QAbstractAnimation* scrollingCredits(QGraphicsObject* item, const SceneTiming& timing);
// From just outside one edge of the scene to just outside the opposite one.
QAbstractAnimation* rollUp(QGraphicsObject* item, const SceneTiming& timing);
QAbstractAnimation* rollDown(QGraphicsObject* item, const SceneTiming& timing);
QAbstractAnimation* rollLeft(QGraphicsObject* item, const SceneTiming& timing);
QAbstractAnimation* rollRight(QGraphicsObject* item, const SceneTiming& timing);
QAbstractAnimation* zoomOut(QGraphicsObject* item, const SceneTiming& timing);
QAbstractAnimation* zoomIn(QGraphicsObject* item, const SceneTiming& timing);
// Reveals a text item's characters one by one within 2000 ms; null for
// other items.
QAbstractAnimation* typewriter(QGraphicsObject* item, const SceneTiming& timing);
// Fades of up to 2000 ms at the window's start, end, or both.
QAbstractAnimation* fadeIn(QGraphicsObject* item, const SceneTiming& timing);
QAbstractAnimation* fadeOut(QGraphicsObject* item, const SceneTiming& timing);
QAbstractAnimation* fadeInOut(QGraphicsObject* item, const SceneTiming& timing);
// Fades out at the end after at least 2000 ms fully shown; a window shorter
// than that shows the item unfaded.
QAbstractAnimation* calloutFadeOut(QGraphicsObject* item, const SceneTiming& timing);
// Fades of up to 1000 ms in and out under a grain.
QAbstractAnimation* fadeInOutGradient(QGraphicsObject* item, const SceneTiming& timing);
// Opens the item from its vertical centre line outward over the window.
QAbstractAnimation* clipping(QGraphicsObject* item, const SceneTiming& timing);

// Puts the fifteen roles into TitleHelper::standardRoleMap under their
// names ("Creeping Line", "Fade In Out", ...).
void registerStandardRoles();

}  // namespace Role
