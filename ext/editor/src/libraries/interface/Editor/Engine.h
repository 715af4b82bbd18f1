#pragma once

namespace Timeline {
class View;
}

namespace Editor {

class Object;

// What the editing-session controller offers to the tools.
class Engine {
public:
    virtual ~Engine() = default;
    virtual bool isLoadScheduled(const Object* session) const = 0;
    virtual bool isApplyScheduled(const Object* session) const = 0;
    virtual void discardApply(const Object* session) = 0;
    virtual void discardLoad(const Object* session) = 0;
    virtual void scheduleApply(const Object* session) = 0;
    // Runs the session's scheduled apply at once; nothing when none is due.
    virtual void applyNow(const Object* session) = 0;
    virtual Timeline::View* agent(const Object* session) = 0;
};

}  // namespace Editor
