#include "MainWindow/TimelineProviderImpl.h"

#include <settings/FileDialogs.h>

#include <interface/Types/String.h>

#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <deque>
#include <vector>


MainWindow::TimelineProvider::Impl::LoadStateObserver::LoadStateObserver(Impl* impl)
    : PubSub::Agent("TimelineProvider"), QObject(impl), impl_(impl), resolver_(this, &LoadStateObserver::resolve, 0) {
    Message::View<LoadState>::observeAll();
}

void MainWindow::TimelineProvider::Impl::LoadStateObserver::loadStateChanged(const LoadState*, const LoadState* before, const LoadState* after) {
    if (!before->isStarted && after->isStarted)
        resolver_.schedule();
}

void MainWindow::TimelineProvider::Impl::LoadStateObserver::loadStateRemoved(const LoadState* removed) {
    bool stabilizedFilesMissing = removed->stabilizedFilesMissing;
    for (const auto& entry : objects)
        stabilizedFilesMissing = stabilizedFilesMissing || entry.first->stabilizedFilesMissing;
    if (impl_->window && stabilizedFilesMissing)
        impl_->window->showMissingStabilizedFilesError();
    impl_->loadEnded();
}

void MainWindow::TimelineProvider::Impl::LoadStateObserver::change(const LoadState* state, LoadState wanted) { doChange(state, &wanted); }

void MainWindow::TimelineProvider::Impl::LoadStateObserver::abortAll() {
    std::vector<const LoadState*> states;
    for (const auto& entry : objects)
        if (!entry.first->isFinished && !entry.first->isAborted)
            states.push_back(entry.first);
    for (const LoadState* state : states) {
        LoadState aborted(*state);
        aborted.isAborted = true;
        change(state, aborted);
    }
}

void MainWindow::TimelineProvider::Impl::LoadStateObserver::resolve() {
    std::vector<const LoadState*> states;
    for (const auto& entry : objects)
        states.push_back(entry.first);
    for (const LoadState* state : states) {
        // A question of an earlier state let the event loop run: this one
        // may have gone or been settled meanwhile.
        if (!objects.count(state) || state->isFinished || state->isAborted)
            continue;
        const QString path = state->path ? QString(*state->path) : QString();
        if (state->isFailed) {
            impl_->loadFailed(*state);
        } else {
            std::vector<const Types::String*> invalid;
            QStringList missing;
            for (const auto& entry : state->invalidPath2updatedPath) {
                invalid.push_back(entry.first);
                missing << QString(*entry.first);
            }
            QMap<QString, QString> found;
            const bool located = missing.isEmpty() || Filesystem::findMissingFiles(missing, found);
            // The questions let the event loop run: the load may have been
            // aborted, and its state gone, meanwhile.
            if (!objects.count(state) || state->isAborted)
                return;
            if (!located) {
                LoadState aborted(*state);
                aborted.isAborted = true;
                change(state, aborted);
                return;
            }
            std::deque<Types::String> replacements;
            for (const Types::String* key : invalid) {
                LoadState updated(*state);
                updated.invalidPath2updatedPath[key] = &replacements.emplace_back(found.value(QString(*key)));
                change(state, updated);
            }
        }
        if (!state->isFailed && impl_->window && (!state->lostPictures.empty() || !state->unreadFields.empty())) {
            QStringList pictures, fields;
            for (const Types::String* picture : state->lostPictures)
                pictures << QString(*picture);
            for (const Types::String* field : state->unreadFields)
                fields << QString(*field);
            impl_->window->showProjectPartlyRead(path, pictures, fields);
            if (!objects.count(state) || state->isFinished || state->isAborted)
                continue;
        }
        // A failed load has its one message already.
        if (state->isAdapted && !state->isFailed && impl_->window)
            impl_->window->showProjectAdaptedVersion();
        if (!objects.count(state) || state->isAborted)
            continue;
        LoadState finished(*state);
        finished.isFinished = true;
        change(state, finished);
    }
}
