#include "CompositionChainSupport.h"

#include <media/FrameToImage.h>

#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Types/Image.h>

#include <MediaFixtures.h>

#include <QtGui/QImage>

#include <algorithm>
#include <memory>

namespace CompositionTest {

Chain::Chain(Composition::Controller::Providers providers)
    : media(&executors, &executors, &executors), controller(providers) {}

Chain::~Chain() = default;

const Media::File* Chain::open(const std::string& path) {
    return files.open(path);
}

const Media::Video* Chain::video(const std::string& path) {
    const Media::File* file = open(path);
    return file->isOpened && !file->videoTracks.empty() ? file->videoTracks.front() : nullptr;
}

const Media::Audio* Chain::audio(const std::string& path) {
    const Media::File* file = open(path);
    return file->isOpened && !file->audioTracks.empty() ? file->audioTracks.front() : nullptr;
}

Composer::Composer() : PubSub::Agent("Composer") {}

Composer::~Composer() {
    // The controller forgets the compositions before they go, as it would
    // forget a closed timeline's.
    for (const Composition::Object& composition : compositions_)
        if (compositionIsObserved(&composition))
            remove(&composition);
}

Composition::Object* Composer::compose(long long length) {
    compositions_.emplace_back();
    Composition::Object* composition = &compositions_.back();
    add(composition);
    move(composition->range, 0, length);
    return composition;
}

void Composer::format(const Composition::Object* composition, int width, int height, int rateN, int rateD,
                      Media::Video::ResizeMode resizeMode) {
    auto chain = Media::View<Media::Video>::change(composition->video);
    chain->width = width;
    chain->height = height;
    chain->frameRateN = rateN;
    chain->frameRateD = rateD;
    chain->resizeMode = resizeMode;
}

void Composer::format(const Composition::Object* composition, int sampleRate) {
    Media::View<Media::Audio>::change(composition->audio)->sampleRate = sampleRate;
}

void Composer::channels(const Composition::Object* composition, int layout) {
    Media::View<Media::Audio>::change(composition->audio)->channelLayout = layout;
}

template <class L>
const Composition::Range* Composer::place(const Composition::Object* composition, const L* linked,
                                          const Placement& placement) {
    ranges_.emplace_back();
    Composition::Range* range = &ranges_.back();
    range->from = placement.from;
    range->to = placement.to;
    range->level = placement.level;
    range->zValue = placement.zValue;
    range->enabled = placement.enabled;
    range->parent = composition;
    own(range);
    link(range, linked);
    insert(composition, range);
    return range;
}

void Composer::link(const Composition::Range* range, const Media::Source<Media::Video>* source) {
    videoLinks_.addConnection(range, source);
}

void Composer::link(const Composition::Range* range, const Media::Source<Media::Audio>* source) {
    audioLinks_.addConnection(range, source);
}

void Composer::link(const Composition::Range* range, const Transition::Object* transition) {
    transitionLinks_.addConnection(range, transition);
}

void Composer::link(const Composition::Range* range, const Media::OverlaySource* title) {
    titleLinks_.addConnection(range, title);
}

void Composer::unlink(const Composition::Range* range, const Transition::Object* transition) {
    transitionLinks_.removeConnection(range, transition);
}

namespace {

template <class T>
Media::Source<T>& newSource(std::deque<Media::Source<T>>& sources, const T* media, const Placement& placement) {
    sources.emplace_back();
    Media::Source<T>& source = sources.back();
    source.source = media;
    source.from = placement.sourceFrom;
    source.to = placement.sourceFrom + placement.to - placement.from;
    source.sourceDuration = source.to;
    return source;
}

}  // namespace

const Composition::Range* Composer::clip(const Composition::Object* composition, const Media::Video* media,
                                         const Placement& placement) {
    Media::Source<Media::Video>* source = &newSource(videoSources_, media, placement);
    const Composition::Range* range = place(composition, source, placement);
    videoSourceOf_[range] = source;
    return range;
}

const Composition::Range* Composer::clip(const Composition::Object* composition, const Media::Audio* media,
                                         const Placement& placement) {
    Media::Source<Media::Audio>* source = &newSource(audioSources_, media, placement);
    const Composition::Range* range = place(composition, source, placement);
    audioSourceOf_[range] = source;
    return range;
}

const Composition::Range* Composer::transition(const Composition::Object* composition,
                                               const Transition::Object* transition, const Placement& placement) {
    return place(composition, transition, placement);
}

const Composition::Range* Composer::title(const Composition::Object* composition, const Media::OverlaySource* title,
                                          const Placement& placement) {
    return place(composition, title, placement);
}

Media::Source<Media::Video>& Composer::videoSource(const Composition::Range* range) {
    return *videoSourceOf_.at(range);
}

Media::Source<Media::Audio>& Composer::audioSource(const Composition::Range* range) {
    return *audioSourceOf_.at(range);
}

void Composer::enable(const Composition::Range* range, bool enabled) {
    RangeView::change(range)->enabled = enabled;
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> frameAt(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream,
                                                       long long time) {
    stream->RequestSeek(time * 1000, nullptr);
    stream->DoSeek();
    return stream->Read();
}

QColor colourAt(const QImage& image, double x, double y) {
    if (image.isNull())
        return {};
    const int px = std::min(image.width() - 1, static_cast<int>(image.width() * x));
    const int py = std::min(image.height() - 1, static_cast<int>(image.height() * y));
    return QColor::fromRgba(image.pixel(px, py));
}

QColor colourAt(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame, double x, double y) {
    if (!frame)
        return {};
    const std::unique_ptr<Types::Image> image(frameToImage(frame, Qt::transparent));
    return colourAt(image->convertToFormat(QImage::Format_ARGB32), x, y);
}

std::string redRamp() {
    return Korvel::Test::MakeWithFfmpeg(
        "composition_red_ramp.mkv",
        {"-f", "lavfi", "-i", "color=c=black:s=128x96:r=25:d=2,format=rgb24,geq=r='250':g='5*N':b='5*N'", "-c:v",
         "png"});
}

}  // namespace CompositionTest
