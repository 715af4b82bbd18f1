#pragma once

#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/Editor/Worker.h>
#include <interface/Message/View.h>

#include <map>
#include <memory>
#include <set>

// The editor controller as the tools see it: owns the sessions the tools
// add, deletes them when they are removed, and drives their workers the way
// the real controller does (load and apply only for a live session).
class FakeEditorController : public Message::View<Editor::Object>, public Editor::Engine {
public:
    FakeEditorController() : PubSub::Agent("EditorController") { owner.adder.subscribeAll(typeName()); }

    ~FakeEditorController() override {
        while (!objects.empty())
            end(objects.begin()->first);
    }

    // The session of a tool, as its worker is known.
    const Editor::Object* sessionOf(const Editor::Worker* worker) const {
        for (const auto& entry : objects)
            if (entry.first->worker == worker)
                return entry.first;
        return nullptr;
    }

    void edit(const Editor::Object* session, const Timeline::Object* timeline,
              std::set<const Timeline::Clip*> clips) {
        auto chain = change(session);
        chain->timeline = timeline;
        chain->clips = std::move(clips);
    }

    void load(const Editor::Object* session) {
        loadScheduled.erase(session);
        if (live(session))
            session->worker->onLoad();
    }
    void apply(const Editor::Object* session) {
        if (live(session))
            session->worker->onApply();
    }
    void resetSession(const Editor::Object* session) { session->worker->onReset(); }

    // Ends a session from the controller's side.
    void end(const Editor::Object* session) {
        std::unique_ptr<Editor::Object> owned(objects.at(session));
        doRemove(session);
    }

    bool isLoadScheduled(const Editor::Object* session) const override { return loadScheduled.count(session) != 0; }
    bool isApplyScheduled(const Editor::Object* session) const override { return applyScheduled.count(session) != 0; }
    void discardApply(const Editor::Object* session) override {
        ++discardedApplies;
        applyScheduled.erase(session);
    }
    void discardLoad(const Editor::Object* session) override { loadScheduled.erase(session); }
    void scheduleApply(const Editor::Object* session) override { applyScheduled.insert(session); }
    void applyNow(const Editor::Object* session) override {
        if (applyScheduled.erase(session))
            apply(session);
    }
    Timeline::View* agent(const Editor::Object*) override { return nullptr; }

    std::set<const Editor::Object*> loadScheduled;
    std::set<const Editor::Object*> applyScheduled;
    int discardedApplies = 0;

protected:
    void addRequested(Editor::Object* session) override {
        session->engine = this;
        Message::View<Editor::Object>::addRequested(session);
    }
    void removeRequested(Editor::Object* session) override {
        std::unique_ptr<Editor::Object> owned(session);
        doRemove(session);
    }

private:
    static bool live(const Editor::Object* session) { return session->enabled && !session->clips.empty(); }
};
