#pragma once

#include "MainWindow/TimelineProvider.h"

#include <util/Scheduler.h>

#include <interface/Composition/View.h>
#include <interface/Media/View.h>
#include <interface/State/LoadState.h>
#include <interface/State/LoadStateView.h>
#include <interface/State/Object.h>
#include <interface/State/View.h>
#include <interface/Timeline/View.h>

#include <QtCore/QEventLoop>
#include <QtCore/QObject>

class MainWindow::TimelineProvider::Impl : public QObject,
                                           public Timeline::View,
                                           public State::View<Timeline::Object>,
                                           public Media::View<Media::Video>,
                                           public Media::View<Media::Audio> {
public:
    using ProjectState = State::Object<Timeline::Object>;
    using LoadState = State::LoadState<Timeline::Object>;

    class CompositionObserver;
    class LoadStateObserver;

    explicit Impl(MainWindow* window);
    ~Impl() override;

    const ProjectState& state() const { return stateRequest; }
    // Asks for a selection of exactly this clip.
    void selectOnly(const Timeline::Clip* clip);
    // Tells the window why the load failed.
    void loadFailed(const LoadState& state);
    // The load states are settled: the nested loop of load ends.
    void loadEnded();

    void videoChanged(const Media::Video* video, const Media::Video* old) override;
    void audioChanged(const Media::Audio* audio, const Media::Audio* old) override;
    void clipChanged(const Timeline::Clip* clip, const Timeline::Clip* old) override;
    void timelineChanged(const Timeline::Object* object, const Timeline::Object* before,
                         const Timeline::Object* after) override;
    void stateChanged(const ProjectState* state, const ProjectState* old) override;

    MainWindow* window;
    const Timeline::Object* timeline = nullptr;
    // Handed to the state controller, which fills and keeps it current.
    ProjectState stateRequest;
    CompositionObserver* compositionObserver;
    LoadStateObserver* loadStateObserver;
    QEventLoop loop;
    bool busy = false;
};

// Follows the timeline's composition and its range: the project's length.
class MainWindow::TimelineProvider::Impl::CompositionObserver : public QObject, public Composition::View {
public:
    explicit CompositionObserver(Impl* impl);
    void setComposition(const Composition::Object* composition);

    void compositionChanged(const Composition::Object* composition, const Composition::Object* old) override;
    void rangeChanged(const Composition::Object* composition) override;
    using Composition::View::rangeChanged;

private:
    Impl* impl_;
    const Composition::Object* composition_ = nullptr;
};

// Resolves each project load on the user's side once it has started.
class MainWindow::TimelineProvider::Impl::LoadStateObserver : public QObject,
                                                              public State::LoadStateView<Timeline::Object> {
public:
    explicit LoadStateObserver(Impl* impl);

    void loadStateChanged(const LoadState* state, const LoadState* before, const LoadState* after) override;
    void loadStateRemoved(const LoadState* state) override;
    void resolve();
    // Aborts every load that is not settled yet.
    void abortAll();

private:
    // Asks the load engine to take `wanted` as the state of `state`.
    void change(const LoadState* state, LoadState wanted);

    Impl* impl_;
    Korvel::Util::Scheduler<LoadStateObserver> resolver_;
};
