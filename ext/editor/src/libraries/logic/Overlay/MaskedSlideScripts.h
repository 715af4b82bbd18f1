#pragma once

#include <logic/Overlay/ScriptDescription.h>

#include <QtCore/QEasingCurve>

class QGraphicsObject;

// The text scripts built on the masked slide: each text emerges from behind
// one of its edges, holds and sinks back.
namespace Script {

struct TextWithLine {
    static ScriptDescription description();
    static void addText(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene* scene, bool first);
};

struct Simple3 {
    static ScriptDescription description();
    static void addText(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene* scene, bool first);
};

struct Simple4 {
    static ScriptDescription description();
    static void addText(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene* scene, bool first);
};

struct Simple5 {
    static ScriptDescription description();
    static void addText(QGraphicsObject* item, const SceneTiming& timing, bool first);
    static void setAnimation(QGraphicsObject* item, const SceneTiming& in, const SceneTiming& out, bool later,
                             QEasingCurve::Type easeIn, QEasingCurve::Type easeOut);
};

struct Simple6 {
    static ScriptDescription description();
    static void addText(QGraphicsObject* item, const SceneTiming& timing, bool first);
};

struct StudioInformation {
    static ScriptDescription description();
    static void addText(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene* scene, bool first);
    static void addCallout(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene* scene);
};

}  // namespace Script
