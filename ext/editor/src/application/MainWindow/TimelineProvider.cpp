#include "MainWindow/TimelineProviderImpl.h"

#include "MainWindow/Autotester.h"
#include "MainWindow/MainWindowImpl.h"

#include <view/Player/PlayerControlPanel.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/CompositionProvider/CompositionProvider.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <QtCore/QFileInfo>

// The provider's state lives in its Impl, a Qt child of the window like
// the provider itself.
MainWindow::TimelineProvider::TimelineProvider(MainWindow* window) : QObject(window), impl_(new Impl(window)) {}

MainWindow::TimelineProvider::~TimelineProvider() { delete impl_; }

const Timeline::Object* MainWindow::TimelineProvider::timeline() const { return impl_->timeline; }

std::set<const Timeline::Clip*> MainWindow::TimelineProvider::selectedItems() const {
    const Selection::Set<Timeline::Clip>* selection = impl_->timeline->selection;
    return selection ? selection->items : std::set<const Timeline::Clip*>();
}

void MainWindow::TimelineProvider::selectItem(const Timeline::Clip* clip) { impl_->selectOnly(clip); }

long long MainWindow::TimelineProvider::markerPosition() const {
    const Composition::Object* composition = impl_->timeline ? impl_->timeline->composition : nullptr;
    return composition && composition->marker ? composition->marker->position : 0;
}

QString MainWindow::TimelineProvider::projectPath() const {
    const Types::String* path = impl_->state().savePath;
    return path ? QString(*path) : QString();
}

QString MainWindow::TimelineProvider::projectName() const {
    return QFileInfo(projectPath()).completeBaseName();
}

bool MainWindow::TimelineProvider::isModified() const { return !impl_->state().isSaved; }

bool MainWindow::TimelineProvider::hasAutoSave() const { return impl_->state().autoSavePath != nullptr; }

QString MainWindow::TimelineProvider::autoSavePath() const {
    const Types::String* path = impl_->state().autoSavePath;
    return path ? QString(*path) : QString();
}

bool MainWindow::TimelineProvider::hasLeftOverAutoSave() const {
    return !isModified() && hasAutoSave() && QFileInfo(autoSavePath()).isFile();
}

void MainWindow::TimelineProvider::loadAutoSave() { load(QString(*impl_->state().autoSavePath)); }

void MainWindow::TimelineProvider::prepare() { impl_->prepare(impl_->timeline); }

void MainWindow::TimelineProvider::ready() { impl_->ready(impl_->timeline); }

void MainWindow::TimelineProvider::flush() { impl_->flush(impl_->timeline); }

bool MainWindow::TimelineProvider::save(const QString& path) {
    if (path.isEmpty())
        return false;
    impl_->State::View<Timeline::Object>::save(impl_->timeline, Types::String(path));
    if (impl_->window)
        impl_->window->scheduleProjectInfoUpdate();
    return impl_->state().isSaved;
}

void MainWindow::TimelineProvider::load(const QString& path) {
    impl_->State::View<Timeline::Object>::load(impl_->timeline, Types::String(path));
    if (impl_->window)
        impl_->window->scheduleProjectInfoUpdate();
    impl_->busy = true;
    impl_->loop.exec();
}

void MainWindow::TimelineProvider::abortLoad() { impl_->loadStateObserver->abortAll(); }

void MainWindow::TimelineProvider::startTransaction() { impl_->startTransaction(impl_->timeline); }

void MainWindow::TimelineProvider::commitTransaction() { impl_->commitTransaction(impl_->timeline); }

void MainWindow::TimelineProvider::rollbackTransaction() { impl_->rollbackTransaction(impl_->timeline); }

void MainWindow::TimelineProvider::executeUndo() { impl_->undo(impl_->timeline); }

void MainWindow::TimelineProvider::executeRedo() { impl_->redo(impl_->timeline); }

bool MainWindow::TimelineProvider::canUndo() const { return impl_->state().canUndo; }

bool MainWindow::TimelineProvider::canRedo() const { return impl_->state().canRedo; }

bool MainWindow::TimelineProvider::isBusy() const { return impl_->busy; }

void MainWindow::TimelineProvider::disableMainWindowUpdates() { impl_->window = nullptr; }

MainWindow::TimelineProvider::Impl::Impl(MainWindow* window)
    : PubSub::Agent("TimelineProvider"),
      QObject(window),
      window(window),
      compositionObserver(new CompositionObserver(this)),
      loadStateObserver(new LoadStateObserver(this)) {
    auto* created = new Timeline::Object;
    Message::View<Timeline::Object>::doAdd(created, false);
    timeline = created;
    stateRequest.target = timeline;
    Message::View<ProjectState>::doAdd(&stateRequest, false);
    Media::View<Media::Video>::observe(timeline);
    Media::View<Media::Audio>::observe(timeline);
    window->impl_->form->playerControlPanel->setComposition(timeline->composition);
    window->scheduleProjectInfoUpdate();
}

void MainWindow::TimelineProvider::Impl::selectOnly(const Timeline::Clip* clip) {
    if (timeline->selection)
        Message::View<Selection::Set<Timeline::Clip>>::change(timeline->selection)->items = {clip};
}

MainWindow::TimelineProvider::Impl::~Impl() {
    Media::View<Media::Audio>::forget(timeline);
    Media::View<Media::Video>::forget(timeline);
    Message::View<ProjectState>::doRemove(&stateRequest);
    Message::View<Timeline::Object>::doRemove(timeline);
}

void MainWindow::TimelineProvider::Impl::loadFailed(const LoadState& state) {
    if (window) {
        const QString path = state.path ? QString(*state.path) : QString();
        if (state.isObsolete)
            window->showProjectLoadObsoleteError(path);
        else if (state.isNewer)
            window->showProjectLoadNewerError(path);
        else if (!path.isEmpty() && !QFileInfo::exists(path))
            window->showProjectNotFoundError(path);
        else
            window->showProjectLoadError(path, state.failure ? QString(*state.failure) : QString());
    }
    loop.quit();
    if (window)
        window->impl_->autotester->projectLoadFailed();
}

void MainWindow::TimelineProvider::Impl::loadEnded() {
    busy = false;
    loop.quit();
}

void MainWindow::TimelineProvider::Impl::videoChanged(const Media::Video*, const Media::Video*) {
    if (window)
        window->scheduleProjectInfoUpdate();
}

void MainWindow::TimelineProvider::Impl::audioChanged(const Media::Audio*, const Media::Audio*) {
    if (window)
        window->scheduleProjectInfoUpdate();
}

void MainWindow::TimelineProvider::Impl::clipChanged(const Timeline::Clip* clip, const Timeline::Clip* old) {
    if (window && clip->broken != old->broken)
        window->scheduleProjectInfoUpdate();
}

void MainWindow::TimelineProvider::Impl::timelineChanged(const Timeline::Object* object,
                                                         const Timeline::Object* before,
                                                         const Timeline::Object* after) {
    Timeline::View::timelineChanged(object, before, after);
    if (!window || before->composition == after->composition)
        return;
    compositionObserver->setComposition(after->composition);
    window->impl_->projectProvider->setComposition(after->composition);
    window->scheduleProjectInfoUpdate();
}

void MainWindow::TimelineProvider::Impl::stateChanged(const ProjectState* state, const ProjectState* old) {
    if (!window)
        return;
    window->scheduleProjectInfoUpdate();
    if (state->isSaved != old->isSaved || state->isAutoSaved != old->isAutoSaved)
        window->updateSaveState(state->isSaved && !old->isSaved, state->isAutoSaved && !old->isAutoSaved);
}

MainWindow::TimelineProvider::Impl::CompositionObserver::CompositionObserver(Impl* impl)
    : PubSub::Agent("TimelineProvider::CompositionObserver"), QObject(impl), impl_(impl) {}

void MainWindow::TimelineProvider::Impl::CompositionObserver::setComposition(
    const Composition::Object* composition) {
    if (composition_ && composition_ != composition)
        compositionForget(composition_);
    if (composition && !compositionIsObserved(composition))
        compositionObserve(composition);
    composition_ = composition;
}

void MainWindow::TimelineProvider::Impl::CompositionObserver::compositionChanged(const Composition::Object*,
                                                                                 const Composition::Object*) {
    if (impl_->window)
        impl_->window->scheduleProjectInfoUpdate();
}

void MainWindow::TimelineProvider::Impl::CompositionObserver::rangeChanged(const Composition::Object*) {
    if (impl_->window)
        impl_->window->scheduleProjectInfoUpdate();
}
