#include "logic/Slideshow/SlideshowBuilder.h"

#include "logic/Slideshow/FileWaiter.h"
#include "logic/Slideshow/SlideshowBuilderImpl.h"

#include <logic/Analysis/BeatDetectionHelper.h>

#include <interface/Composition/Object.h>
#include <interface/Media/File.h>
#include <interface/Slideshow/Audio.h>
#include <interface/Slideshow/Object.h>
#include <interface/Slideshow/Slide.h>

#include <util/Dialog/Dialog.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>

#include <algorithm>
#include <vector>

namespace {

// A helper that has not ended yet.
bool running(const BeatDetectionHelper& helper) {
    return helper.state < Progress::Failed;
}

}  // namespace

SlideshowBuilder::SlideshowBuilder(const Timeline::Object* timeline, QObject* parent)
    : QObject(parent), impl(std::make_unique<Impl>(timeline)),
      progressScheduler(this, &SlideshowBuilder::handleProgress, 100) {}

SlideshowBuilder::~SlideshowBuilder() = default;

void SlideshowBuilder::setAutoPanAndZoom(bool enabled) {
    autoPanAndZoom = enabled;
}

void SlideshowBuilder::setTransitionSeed(std::uint64_t seed) {
    impl->transitionSeed = seed;
}

long long SlideshowBuilder::totalDuration() const {
    return impl->totalDuration();
}

bool SlideshowBuilder::wait(QEventLoop& loop) {
    const auto cancel = connect(this, &SlideshowBuilder::canceled, &loop, [&loop] { loop.exit(1); },
                                Qt::DirectConnection);
    const auto ready = connect(this, &SlideshowBuilder::beatsReady, &loop, [&loop] { loop.exit(0); },
                               Qt::DirectConnection);
    const int code = loop.exec();
    disconnect(cancel);
    disconnect(ready);
    // However the wait ended, an abort writes nothing.
    return code == 0 && buildState != Aborted;
}

void SlideshowBuilder::build(const Slideshow::Object* slideshow) {
    buildState = Building;
    std::vector<const Media::File*> opening;
    for (const Slideshow::Audio* audio : slideshow->audios)
        if (audio && audio->file && audio->file->isOpening)
            opening.push_back(audio->file);
    for (const Slideshow::Slide* slide : slideshow->slides)
        if (slide && slide->file && slide->file->isOpening)
            opening.push_back(slide->file);
    if (!opening.empty()) {
        QEventLoop loop;
        FileWaiter waiter(opening);
        connect(&waiter, &FileWaiter::filesHandled, &loop, [&loop] { loop.exit(0); }, Qt::DirectConnection);
        if (!wait(loop))
            return;
    }
    impl->take(slideshow);
    impl->fillPackTransitions();
    if (slideshow->adjustSlidesToBeats && !impl->usableAudios.empty() && !startBeatDetection())
        return;

    const bool beatMode = slideshow->adjustSlidesToBeats && impl->hasUsableBeats();
    if (slideshow->adjustSlidesToBeats && !beatMode && !slideshow->audios.empty()) {
        Dialog::showWarning(tr("No beats detected"), tr("Sorry but we can not determine beats in your audios. "
                                                        "Slideshow will be build without adjustment."));
    }
    // An abort from a signal handler or from the warning's own loop.
    if (buildState == Aborted)
        return;
    impl->fillTimeline(beatMode, autoPanAndZoom);
    buildState = Done;
    emit done();
}

bool SlideshowBuilder::startBeatDetection() {
    for (const Slideshow::Audio* audio : impl->usableAudios) {
        if (buildState == Aborted)
            return false;
        const Media::File* file = audio->file;
        if (!file || !file->composition || !file->composition->audio)
            continue;
        auto helper = std::make_shared<BeatDetectionHelper>(file->composition->audio, nullptr);
        connect(helper.get(), &AbstractAnalyzeHelper::stateChanged, this, &SlideshowBuilder::controlBeatHelpersState);
        impl->beatHelpers[audio] = helper;
        helper->start();
        if (buildState == Paused)
            helper->pause();
    }
    for (const auto& entry : impl->beatHelpers)
        connect(entry.second.get(), &AbstractAnalyzeHelper::progress, this,
                [this] { progressScheduler.schedule(); }, Qt::DirectConnection);
    if (buildState == Aborted)
        return false;
    // No detection to wait for: the build goes on without beats.
    const bool anyRunning = std::any_of(impl->beatHelpers.begin(), impl->beatHelpers.end(),
                                        [](const auto& entry) { return running(*entry.second); });
    if (!anyRunning)
        return true;
    QEventLoop loop;
    return wait(loop);
}

void SlideshowBuilder::handleProgress() {
    if (impl->beatHelpers.empty())
        return;
    int sum = 0;
    for (const auto& entry : impl->beatHelpers)
        sum += entry.second->percentage;
    emit progress(0, 100, sum / static_cast<int>(impl->beatHelpers.size()));
}

void SlideshowBuilder::controlBeatHelpersState() {
    const auto& helpers = impl->beatHelpers;
    if (std::any_of(helpers.begin(), helpers.end(), [](const auto& entry) { return running(*entry.second); }))
        return;
    const bool cancelled = std::any_of(helpers.begin(), helpers.end(), [](const auto& entry) {
        return entry.second->state == Progress::Cancelled;
    });
    if (cancelled)
        emit canceled();
    else
        emit beatsReady();
}

void SlideshowBuilder::pause() {
    for (const auto& entry : impl->beatHelpers)
        entry.second->pause();
    buildState = Paused;
}

void SlideshowBuilder::resume() {
    for (const auto& entry : impl->beatHelpers)
        entry.second->resume();
    buildState = Building;
}

void SlideshowBuilder::abort() {
    buildState = Aborted;
    if (impl->beatHelpers.empty()) {
        emit canceled();
        return;
    }
    int wasRunning = 0;
    for (const auto& entry : impl->beatHelpers) {
        BeatDetectionHelper& helper = *entry.second;
        if (!running(helper))
            continue;
        if (helper.state == Progress::Running)
            ++wasRunning;
        helper.cancel();
    }
    if (wasRunning == 0)
        return;
    // Until every detection has ended, cancelled or not.
    QEventLoop loop;
    const auto quit = [&loop] { loop.exit(0); };
    connect(this, &SlideshowBuilder::canceled, &loop, quit, Qt::DirectConnection);
    connect(this, &SlideshowBuilder::beatsReady, &loop, quit, Qt::DirectConnection);
    if (std::any_of(impl->beatHelpers.begin(), impl->beatHelpers.end(),
                    [](const auto& entry) { return running(*entry.second); }))
        loop.exec();
}
