#include "PreviewBench.h"

#include <appshell/StyleSheets.h>

#include <interface/Composition/Object.h>
#include <interface/Connection/View.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Messages.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtWidgets/QApplication>

namespace TimelineViewTests {

namespace {

// Hears the previews announced for ranges and keeps a copy of each.
class PreviewLinks : public Connection::View<Composition::Range, StaticPreview::Object> {
public:
    PreviewLinks() : PubSub::Agent("TimelineViewTests::PreviewLinks") {}
    void connectionAdded(const Composition::Range* range, const StaticPreview::Object* preview) override {
        if (!heard.count(range))
            heard[range].reset(preview->clone());
    }
    std::map<const Composition::Range*, std::unique_ptr<StaticPreview::Object>> heard;
};

}  // namespace

PreviewBench::PreviewBench() {
    Korvel::App::ApplyStyleSheet();
    widget.resize(900, 400);
    widget.show();
    widget.setScale(widget.defaultScale());
    auto* made = new Timeline::Object;
    requester.add(made);
    timeline = made;
    widget.setTimeline(timeline);
    if (!drop("h264_aac.mp4", 2) || !drop("tone.wav", 3))
        return;
    for (const auto& [clip, timing] : timeline->clips) {
        if (timing.track == TrackTypes::MainVideo)
            video = clip;
        else if (timing.track == TrackTypes::LinkedAudio)
            sound = clip;
        else
            tone = clip;
    }
}

PreviewBench::~PreviewBench() {
    widget.setTimeline(nullptr);
    requester.remove(timeline);
    qApp->setStyleSheet(QString());
}

bool PreviewBench::drop(const std::string& fixture, std::size_t clipsAfter) {
    paths.emplace_back(QString::fromStdString(Korvel::Test::Fixture(fixture)));
    Timeline::FileAddRequest request(timeline);
    request.path = &paths.back();
    request.position = -1;
    PubSub::publish(request);
    return TestSupport::pumpUntil([&] {
        if (timeline->clips.size() != clipsAfter || !timeline->composition)
            return false;
        for (const auto& entry : timeline->clips)
            if (!entry.first->file || !entry.first->file->composition)
                return false;
        return true;
    });
}

bool PreviewBench::attachPreviews() {
    PreviewLinks links;
    for (const auto& entry : timeline->clips)
        links.addSource(entry.first->previewRange);
    // The outputs, asked for as the player does, make the providers work.
    videoOutput.request(timeline->composition->video);
    audioOutput.request(timeline->composition->audio);
    if (!TestSupport::pumpUntil([&] { return links.heard.size() == timeline->clips.size(); }))
        return false;
    for (const auto& entry : timeline->clips) {
        const Timeline::Clip* clip = entry.first;
        previews[clip] = std::move(links.heard.at(clip->previewRange));
        const StaticPreview::Object* preview = previews[clip].get();
        requester.changeClip(clip, [preview](Timeline::Clip& c) { c.preview = preview; });
    }
    return true;
}

}  // namespace TimelineViewTests
