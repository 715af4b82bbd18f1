#pragma once

#include <logic/Overlay/ScriptDescription.h>

class QGraphicsObject;

// Scripts that zoom, move, turn or reveal the elements with animations of
// their own.
namespace Script {

// Grows toward the viewer, then rushes through the screen fading.
struct Quotes {
    static ScriptDescription description();
};
// Shrinks from very large while turning, fading in and out.
struct ZoomOutRotation {
    static ScriptDescription description();
};
// Slides in from the right and out to the left.
struct LineToRight {
    static ScriptDescription description();
};
// Slides in from the left when it touches the scene.
struct AboutAuthor {
    static ScriptDescription description();
};

// Clip reveals from the centre and from the sides.
struct Simple1 {
    static ScriptDescription description();
    static void addTextMid(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene* scene);
    static void addTextTop(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene* scene);
    static void addTextBot(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene* scene);
    static void addSVG(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene* scene, bool first);
};

// Types the text on and off by characters under a cyan shadow.
struct Glitch {
    static ScriptDescription description();
    static void addText(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene* scene);
};

// Elastic jumps, emerging lines and spinning shapes.
struct HipsterIntro1 {
    static ScriptDescription description();
    static void addJumpingText(QGraphicsObject* item, const SceneTiming& timing, int index);
    static void addEmergingText(QGraphicsObject* item, const SceneTiming& timing);
    static void addSVG(QGraphicsObject* item, const SceneTiming& timing);
};

}  // namespace Script
