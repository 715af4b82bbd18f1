#pragma once

// The preview controllers over the real media chain, the composition
// controller and its video stream provider, a requester that previews items
// as the player's preview providers do, and generated sample pictures.

#include "CompositionChainSupport.h"

#include <logic/Composition/VideoStreamProvider.h>
#include <logic/Preview/FileEngine.h>
#include <logic/Preview/SampleEngine.h>

#include <interface/Composition/Object.h>
#include <interface/Import/Object.h>
#include <interface/Media/FileTarget.h>
#include <interface/Preview/View.h>

#include <engine/IStreamVideo.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace PreviewTest {

using Korvel::Proc::IStreamVideo;
using VideoObject = Stream::Object<Media::Video, IStreamVideo>;

// A 160x90 picture painted with `left` on its left half and `right` on its
// right half, written once as PNG among the fixtures.
inline std::string picture(const std::string& name, const QColor& left, const QColor& right) {
    return Korvel::Test::MakeOnce("preview_" + name + ".png", [&](const std::string& path) {
        QImage image(160, 90, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(0, 0, 80, 90, left);
        painter.fillRect(80, 0, 80, 90, right);
        painter.end();
        image.save(QString::fromStdString(path), "PNG");
    });
}
inline std::string picture(const std::string& name, const QColor& colour) { return picture(name, colour, colour); }

inline bool near(const QColor& shown, const QColor& expected, int tolerance = 12) {
    return shown.isValid() && std::abs(shown.red() - expected.red()) <= tolerance &&
           std::abs(shown.green() - expected.green()) <= tolerance &&
           std::abs(shown.blue() - expected.blue()) <= tolerance;
}

inline std::string name(const QColor& colour) { return colour.isValid() ? colour.name().toStdString() : "no frame"; }

// Previews items of kind T as a preview provider does: holds one preview
// of the given files and length, asks for it to be added, sets targets by
// change requests and removes it when destroyed. Logs the preview hooks.
template <class T>
class Requester : public Preview::View<T> {
public:
    explicit Requester(const std::vector<std::string>& paths, long long duration = 2000)
        : PubSub::Agent("Requester") {
        for (const std::string& path : paths) {
            paths_.push_back(std::make_unique<Types::String>(QString::fromStdString(path)));
            auto* file = new Media::File;
            file->path = paths_.back().get();
            preview.files.push_back(file);
        }
        preview.duration = duration;
        this->doAdd(&preview, false);
    }
    ~Requester() override {
        if (taken())
            this->doRemove(&preview);
    }

    bool taken() const { return this->previewIsObserved(&preview); }
    void setTarget(const T* target) { this->change(&preview)->target = target; }
    void setDuration(long long duration) { this->change(&preview)->duration = duration; }
    // Waits until every sample file has opened or failed.
    bool waitForFiles() const {
        return TestSupport::pumpUntil([this] {
            return std::all_of(preview.files.begin(), preview.files.end(),
                               [](const Media::File* file) { return !file->isOpening; });
        });
    }

    Preview::Object<T> preview;
    std::vector<std::string> log;
    std::vector<const T*> previousTargets;
    std::vector<const Composition::Object*> previousCompositions;
    int removals = 0;

protected:
    void targetChanged(const Preview::Object<T>* object, const T* previous) override {
        log.push_back("target");
        previousTargets.push_back(previous);
    }
    void compositionChanged(const Preview::Object<T>* object, const Composition::Object* previous) override {
        log.push_back("composition");
        previousCompositions.push_back(previous);
    }
    void previewRemoved(const Preview::Object<T>* object) override { ++removals; }

private:
    std::vector<std::unique_ptr<Types::String>> paths_;
};

// The media chain, the composition controller with its video provider and
// the six preview controllers, in the order the program makes them.
class Fixture : public ::testing::Test {
protected:
    // The composition's picture as the player gets it, or null.
    const VideoObject* play(const Composition::Object* composition) {
        return composition ? CompositionTest::availableStream(consumer, composition->video) : nullptr;
    }
    // The colour of the stream's frame at `ms`, at a point given in
    // fractions of the frame.
    static QColor at(const VideoObject* stream, long long ms, double x = 0.5, double y = 0.5) {
        return CompositionTest::colourAt(CompositionTest::frameAt(stream->impl, ms), x, y);
    }
    void stop(const VideoObject* stream) {
        consumer.use(stream, false);
        consumer.remove(stream);
    }

    CompositionTest::Chain chain;
    Composition::Controller::VideoStreamProvider video{chain.controller};
    Preview::Controller<Transition::Object> transitions;
    Preview::Controller<Overlay::Preset> overlays;
    Preview::Controller<Effect::Object> effects;
    Preview::Controller<Import::Object> imports;
    Preview::Controller<Media::FileTarget> fileTargets;
    Preview::Controller<Envelope::Transformation> envelopes;
    ProviderTests::Consumer<Media::Video, IStreamVideo> consumer;
};

}  // namespace PreviewTest
