#include "WorkerView.h"

namespace Editor {

WorkerView::WorkerView() {
    auto session = std::make_unique<Object>();
    session->worker = this;
    Object* added = session.get();
    doAdd(added, false);
    if (editorIsObserved(added)) {
        // The controller owns it now.
        session.release();
        return;
    }
    kept_ = std::move(session);
    doAdd(added, true);
}

WorkerView::~WorkerView() {
    if (const Object* current = session())
        doRemove(current);
}

const Object* WorkerView::session() const { return objects.empty() ? nullptr : objects.begin()->first; }

}  // namespace Editor
