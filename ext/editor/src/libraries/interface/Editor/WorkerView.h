#pragma once

#include <interface/Editor/Details/ObjectViewBase.h>
#include <interface/Editor/Worker.h>

#include <memory>

namespace Editor {

// A tool's hold on its editing session: the constructor makes a new session
// (enabled, no clips, no timeline, worker = this view) and asks the editor
// controller to add it; the view then follows it. Without a controller the
// view keeps the session itself. The destructor removes the session, so the
// controller never calls a worker that has gone. The most-derived class
// names the agent.
class WorkerView : public Details::ObjectViewBase, public Worker {
public:
    WorkerView();
    ~WorkerView() override;

    // The followed session; null once the controller has removed it.
    const Object* session() const;

private:
    // The session while no controller took it.
    std::unique_ptr<Object> kept_;
};

}  // namespace Editor
