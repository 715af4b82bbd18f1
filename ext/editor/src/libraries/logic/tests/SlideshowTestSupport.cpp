#include "SlideshowTestSupport.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/Media/File.h>

#include <MediaFixtures.h>

namespace SlideshowTests {

namespace {

using ObjectView = Message::View<Slideshow::Object>;

}  // namespace

ProgressOwner::ProgressOwner() : PubSub::Agent("ProgressOwner") {
    owner.adder.subscribeAll(typeName());
}

void ProgressOwner::progressChanged(const Report::Progress* progress, const Report::Progress* before,
                                    const Report::Progress* after) {
    Report::Reporter::progressChanged(progress, before, after);
    if (after->total == 0)
        return;
    shown.push_back({after->title ? QString(*after->title) : QString(), after->label ? QString(*after->label) : QString(),
                     after->total, after->passed});
    if (onChange && !after->isCanceled)
        onChange(progress);
}

std::vector<const Report::Progress*> ProgressOwner::held() const {
    std::vector<const Report::Progress*> result;
    for (const auto& entry : objects)
        if (entry.second)
            result.push_back(entry.first);
    return result;
}

Client::Client() : PubSub::Agent("Client") {
    object_ = new Slideshow::Object;
    ObjectView::doAdd(object_, false);
}

Client::~Client() {
    if (slideshowIsObserved(object_))
        ObjectView::doRemove(object_);
}

void Client::addSlides(const std::vector<std::string>& paths, int position) {
    for (const std::string& path : paths) {
        paths_.emplace_back(QString::fromStdString(path));
        PubSub::publish(Slideshow::SlideAddRequest(object_, paths_.back(), position));
        if (position >= 0)
            ++position;
    }
}

void Client::addAudios(const std::vector<std::string>& paths, int position) {
    for (const std::string& path : paths) {
        paths_.emplace_back(QString::fromStdString(path));
        PubSub::publish(Slideshow::AudioAddRequest(object_, paths_.back(), position));
    }
}

void Client::edit(const std::function<void(Slideshow::Object&)>& edit) {
    auto chain = ObjectView::change(object_);
    edit(*chain);
}

void Client::editSlide(const Slideshow::Slide* slide, const std::function<void(Slideshow::Slide&)>& edit) {
    auto chain = Message::View<Slideshow::Slide>::change(slide);
    edit(*chain);
}

void Client::editAudio(const Slideshow::Audio* audio, const std::function<void(Slideshow::Audio&)>& edit) {
    auto chain = Message::View<Slideshow::Audio>::change(audio);
    edit(*chain);
}

bool Client::settled() const {
    for (const Slideshow::Slide* slide : object_->slides)
        if (!slide->isBroken && (!slide->file || slide->file->isOpening || !slide->preview))
            return false;
    for (const Slideshow::Audio* audio : object_->audios)
        if (!audio->isBroken && (!audio->file || audio->file->isOpening || audio->length == 0))
            return false;
    return true;
}

std::string photo(int width, int height, const std::string& colour) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return Korvel::Test::MakeWithFfmpeg("slide_" + colour + "_" + size + ".png",
                                        {"-f", "lavfi", "-i", "color=c=" + colour + ":s=" + size, "-frames:v", "1"});
}

std::string turnedJpeg() {
    const std::string jpeg = Korvel::Test::ReadBytes(Korvel::Test::Fixture("large.jpg"));
    return Korvel::Test::MakeWithBytes("slide_large_exif6.jpg",
                                       Korvel::Test::JpegWithExif(jpeg, Korvel::Test::ExifWithOrientation(6)));
}

std::string clickTrack(int seconds) {
    const std::string click = "if(lt(mod(t\\,2)\\,0.005)\\,0.9\\,if(lt(mod(t\\,0.5)\\,0.005)\\,0.3\\,0))*sin(2*PI*2000*t)";
    return Korvel::Test::MakeWithFfmpeg(
        "slide_accented_clicks_" + std::to_string(seconds) + ".wav",
        {"-f", "lavfi", "-i", "aevalsrc=exprs=" + click + "|" + click + ":s=44100:d=" + std::to_string(seconds), "-c:a",
         "pcm_s16le"});
}

std::string evenClickTrack(int seconds) {
    const std::string click = "if(lt(mod(t\\,0.5)\\,0.005)\\,0.6\\,0)*sin(2*PI*2000*t)";
    return Korvel::Test::MakeWithFfmpeg(
        "slide_even_clicks_" + std::to_string(seconds) + ".wav",
        {"-f", "lavfi", "-i", "aevalsrc=exprs=" + click + "|" + click + ":s=44100:d=" + std::to_string(seconds), "-c:a",
         "pcm_s16le"});
}

std::string steadyTone(int seconds) {
    return Korvel::Test::MakeWithFfmpeg(
        "slide_tone_" + std::to_string(seconds) + ".wav",
        {"-f", "lavfi", "-i", "sine=frequency=220:sample_rate=44100:duration=" + std::to_string(seconds), "-c:a",
         "pcm_s16le"});
}

std::string silence(int ms) {
    return Korvel::Test::SteadyLevel(0, 44100, ms);
}

TransitionShelf::TransitionShelf()
    : PubSub::Agent("TransitionShelf"), container_(new EditorCollection::Container<Transition::Object>) {
    container_->collectionId = EditorCollection::CollectionID::TRANSITIONS;
    doAdd(container_, false);
}

TransitionShelf::~TransitionShelf() {
    if (collectionIsObserved(container_))
        doRemove(container_);
    else
        delete container_;
}

Stack::Stack(Composition::Controller::Providers providers) : chain(providers) {
    registrator.registerTransitions();
    auto* timeline = new Timeline::Object;
    requester.add(timeline);
    timeline_ = timeline;
}

Stack::~Stack() {
    requester.remove(timeline_);
}

}  // namespace SlideshowTests
