#include "logic/Slideshow/Controller.h"

#include "logic/Slideshow/AudioEngine.h"
#include "logic/Slideshow/PreviewExtractor.h"
#include "logic/Slideshow/ProgressHelper.h"
#include "logic/Slideshow/SlideEngine.h"

#include <interface/Slideshow/Audio.h>
#include <interface/Slideshow/Slide.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <set>
#include <vector>

namespace Slideshow {

namespace {

using ObjectView = Message::View<Object>;
using Files = std::vector<std::pair<Types::String, int>>;

// From this many files of one run on, the run shows its progress.
constexpr int progressFrom = 6;

QString tr(const char* text) {
    return QCoreApplication::translate("Slideshow::Controller", text);
}

template <class E>
std::vector<const E*> missingFrom(const std::deque<const E*>& list, const std::deque<const E*>& other) {
    std::set<const E*> seen;
    std::vector<const E*> missing;
    for (const E* entry : list)
        if (entry && seen.insert(entry).second && std::find(other.begin(), other.end(), entry) == other.end())
            missing.push_back(entry);
    return missing;
}

template <class E, class List>
void insertAt(List& list, const E* entry, int position) {
    if (position < 0 || position > static_cast<int>(list.size()))
        list.push_back(entry);
    else
        list.insert(list.begin() + position, entry);
}

// The progress window of a run of `count` files; none below six files.
std::unique_ptr<ProgressHelper> progressOf(const PubSub::Agent& agent, const char* title, int count) {
    if (count < progressFrom)
        return nullptr;
    auto progress = std::make_unique<ProgressHelper>(agent);
    progress->setTitle(tr(title));
    progress->setCancelText(tr("Cancel"));
    progress->setProgress(count, 0);
    return progress;
}

// Shows that file `i` of `count` is being added and lets pending events,
// the user's cancel among them, run; whether the run was cancelled.
bool cancelledAt(ProgressHelper* progress, int i, int count) {
    if (!progress)
        return false;
    progress->setProgressText(tr("Adding file %1 of %2. Please Wait.").arg(i + 1).arg(count));
    progress->setProgress(count, i);
    QCoreApplication::processEvents();
    return progress->isCanceled();
}

// Deletes the engine of `item` and forgets it; nothing when it has none.
template <class Engines, class Item>
void deleteEngine(Engines& engines, const Item* item) {
    const auto found = engines.find(item);
    if (found == engines.end())
        return;
    const auto* engine = found->second;
    engines.erase(found);
    delete engine;
}

// The lists and fields of `backup`; the target keeps its identity.
void restore(Object& target, const Object& backup) {
    Object copy(backup);
    target = std::move(copy);
}

}  // namespace

// Marks an adding run; the last one out lets the queues left meanwhile run.
class Controller::AddingGuard {
public:
    explicit AddingGuard(Controller& controller) : controller_(controller) { ++controller_.addingDepth; }
    ~AddingGuard() {
        if (--controller_.addingDepth == 0)
            controller_.rescheduleLeftovers();
    }

private:
    Controller& controller_;
};

Controller::Controller()
    : PubSub::Agent("Slideshow::Controller"), extractor(std::make_unique<PreviewExtractor>()),
      slideAdding(this, &Controller::scheduledSlideAdd, 0), audioAdding(this, &Controller::scheduledAudioAdd, 0) {
    ObjectView::owner.adder.subscribeAll(ObjectView::typeName());
}

Controller::~Controller() {
    deleteEngines();
}

const Object* Controller::firstSlideshow() const {
    const auto& held = ObjectView::objects;
    return held.empty() ? nullptr : held.begin()->first;
}

void Controller::addRequested(Object* object) {
    PubSub::Subscriber<SlideAddRequest, AudioAddRequest>::subscribe(object);
    ObjectView::addRequested(object);
}

void Controller::changeRequested(Object* current, Object* edited) {
    for (const Slide* slide : missingFrom(edited->slides, current->slides))
        if (!slideEngines.count(slide)) {
            auto* engine = new SlideEngine(*this, const_cast<Slide*>(slide));
            slideEngines[slide] = engine;
        }
    for (const Audio* audio : missingFrom(edited->audios, current->audios))
        if (!audioEngines.count(audio)) {
            auto* engine = new AudioEngine(*this, const_cast<Audio*>(audio));
            audioEngines[audio] = engine;
        }
    processSlideshowDuration(*edited);
    processAudioTotalDuration(*edited);
    ObjectView::changeRequested(current, edited);
    // The edited copy now holds the previous state.
    for (const Slide* slide : missingFrom(edited->slides, current->slides))
        deleteEngine(slideEngines, slide);
    for (const Audio* audio : missingFrom(edited->audios, current->audios))
        deleteEngine(audioEngines, audio);
}

void Controller::removeRequested(Object* object) {
    ObjectView::removeRequested(object);
    PubSub::Subscriber<SlideAddRequest, AudioAddRequest>::unsubscribe(object);
    pendingSlides.erase(object);
    pendingAudios.erase(object);
    deleteEngines();
    delete object;
}

void Controller::deleteEngines() {
    for (auto& entry : std::exchange(slideEngines, {}))
        delete entry.second;
    for (auto& entry : std::exchange(audioEngines, {}))
        delete entry.second;
}

void Controller::notify(const SlideAddRequest& request) {
    pendingSlides.emplace(request.object, std::make_pair(request.file, request.position));
    slideAdding.schedule();
}

void Controller::notify(const AudioAddRequest& request) {
    pendingAudios.emplace(request.object, std::make_pair(request.file, request.position));
    audioAdding.schedule();
}

void Controller::requestPreview(const Media::Video* video, int angle) {
    extractor->requestPreview(video, angle);
}

void Controller::abortPreview(const Media::Video* video) {
    extractor->abortPreview(video);
}

void Controller::processSlideshowDuration(Object& object) {
    if (object.slideDefaultDuration <= 9)
        object.slideDefaultDuration = 10;
    object.transitionMaxDuration = std::min(object.transitionMaxDuration, object.slideDefaultDuration - 10);
    if (object.transitionMaxDuration <= 9)
        object.transitionMaxDuration = 10;
    if (object.slideMinDuration <= 9)
        object.slideMinDuration = 10;
    const long long usable = std::count_if(object.slides.begin(), object.slides.end(),
                                           [](const Slide* slide) { return slide && !slide->isBroken; });
    object.slideshowDuration = object.slideDefaultDuration * usable +
                               (object.transitionPack != Transition::NoTransition ? object.transitionMaxDuration / 2 : 0);
}

void Controller::processAudioTotalDuration(Object& object) {
    long long total = 0;
    for (const Audio* audio : object.audios)
        if (audio && !audio->isBroken)
            total += audio->endPosition - audio->startPosition;
    object.audioTotalDuration = total;
}

void Controller::slideChanged(const Slide* slide, const Slide* old) {
    const Object* first = firstSlideshow();
    if (!first || slide->isBroken == old->isBroken)
        return;
    processSlideshowDuration(*ObjectView::change(first));
}

void Controller::audioChanged(const Audio* audio, const Audio* old) {
    const Object* first = firstSlideshow();
    if (!first || (audio->isBroken == old->isBroken && audio->startPosition == old->startPosition &&
                   audio->endPosition == old->endPosition))
        return;
    processAudioTotalDuration(*ObjectView::change(first));
}

template <class Add>
void Controller::runAdding(Pending& queue, const Add& add) {
    // A run already under way processes events: this one waits for its end.
    if (addingDepth > 0)
        return;
    const AddingGuard guard(*this);
    // Requests that arrive while the run processes events stay queued for
    // the next run.
    Pending taken = std::exchange(queue, {});
    for (auto group = taken.begin(); group != taken.end();) {
        const Object* object = group->first;
        const auto end = taken.upper_bound(object);
        Files files;
        for (auto entry = group; entry != end; ++entry)
            files.push_back(entry->second);
        group = end;
        // The object may have gone while an earlier group ran.
        if (ObjectView::objects.count(object))
            add(object, files);
    }
}

void Controller::rescheduleLeftovers() {
    if (!pendingSlides.empty())
        slideAdding.schedule();
    if (!pendingAudios.empty())
        audioAdding.schedule();
}

void Controller::scheduledSlideAdd() {
    runAdding(pendingSlides, [this](const Object* object, const Files& files) { addSlides(object, files); });
}

void Controller::scheduledAudioAdd() {
    runAdding(pendingAudios, [this](const Object* object, const Files& files) { addAudios(object, files); });
}

void Controller::addSlides(const Object* object, const Files& files) {
    const Object backup(*object);
    auto chain = ObjectView::change(object);
    const int n = static_cast<int>(files.size());
    std::unique_ptr<ProgressHelper> progress =
        progressOf(*this, QT_TRANSLATE_NOOP("Slideshow::Controller", "Slide adding"), n);
    std::vector<const Slide*> added;
    for (int i = 0; i < n; ++i) {
        if (cancelledAt(progress.get(), i, n)) {
            for (const Slide* slide : added)
                deleteEngine(slideEngines, slide);
            restore(*chain, backup);
            break;
        }
        auto* engine = new SlideEngine(*this, files[i].first);
        slideEngines[engine->slide()] = engine;
        added.push_back(engine->slide());
        insertAt(chain->slides, engine->slide(), files[i].second);
    }
    processSlideshowDuration(*chain);
    progress.reset();
}

void Controller::addAudios(const Object* object, const Files& files) {
    const Object backup(*object);
    const int n = static_cast<int>(files.size());
    std::unique_ptr<ProgressHelper> progress =
        progressOf(*this, QT_TRANSLATE_NOOP("Slideshow::Controller", "Audio adding"), n);
    std::vector<const Audio*> added;
    for (int i = 0; i < n; ++i) {
        if (cancelledAt(progress.get(), i, n)) {
            restore(*ObjectView::change(object), backup);
            for (const Audio* audio : added)
                deleteEngine(audioEngines, audio);
            break;
        }
        auto* engine = new AudioEngine(*this, files[i].first);
        audioEngines[engine->audio()] = engine;
        added.push_back(engine->audio());
        insertAt(ObjectView::change(object)->audios, engine->audio(), files[i].second);
    }
    processAudioTotalDuration(*ObjectView::change(object));
    progress.reset();
}

}  // namespace Slideshow
