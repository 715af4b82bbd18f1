#pragma once

#include "AbstractSceneTool.h"

#include <set>
#include <string>

namespace Effect {
class Object;
}

// A scene tool that edits the effects of its current clip whose type
// identifier is one of its own: one video clip at a time.
class AbstractSceneEffectTool : public AbstractSceneTool {
    Q_OBJECT
public:
    AbstractSceneEffectTool(const std::set<std::string>& ids, QWidget* parent = nullptr);
    ~AbstractSceneEffectTool() override;

    // The current clip's first effect of the tool's types, in the clip's
    // order; null without one.
    const Effect::Object* getCurrentEffect() const;
    bool isApplied() const override;
    // One video clip of the session's timeline whose file's composition
    // has video.
    bool canAccept(const std::set<const Timeline::Clip*>& clips) const override;

public slots:
    // Takes every effect of the tool's types off the current clip, in one
    // change through the editing controller.
    void clear() override;

private:
    std::set<std::string> ids_;
};
