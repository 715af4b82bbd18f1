#pragma once

#include <logic/Media/SourceController/ChainFactories.h>

#include <interface/Effect/Messages.h>
#include <interface/Effect/Object.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <engine/IDataAudio.h>
#include <engine/IDataVideo.h>
#include <engine/IFilterFactory.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/Settings.h>
#include <engine/effects/IEffectAudio.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/TimeToProgress.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QImage;

// Helpers of the clip chain tests: engine factories that record what a
// chain makes and pass it on to the engine's own, a stand-in effects
// catalogue, and streams of generated fixtures.
namespace ClipTest {

// One thing a chain made: a filter, a cut controller or an effect, with a
// copy of its settings and, for effects, the progress mapping it got.
struct Made {
    std::string kind;  // "filter", "cut" or "effect"
    std::string classId;
    std::string implName;
    std::shared_ptr<Korvel::Proc::Settings> settings;
    std::optional<Korvel::Proc::TimeToProgress> progress;
};

// "kind:classId/implName" of every made thing, in order.
std::vector<std::string> shape(const std::vector<Made>& made);
// The first made thing of the class, or null.
const Made* find(const std::vector<Made>& made, const std::string& classId);

// The engine's factories, recording into one list.
class Recorder {
public:
    Recorder();
    ~Recorder();

    Media::ChainFactories factories();
    // What the chains made so far; cleared by clear().
    const std::vector<Made>& made() const { return *made_; }
    void clear() { made_->clear(); }

private:
    std::shared_ptr<std::vector<Made>> made_;
    std::unique_ptr<Korvel::Proc::IFilterFactory> filters_;
    boost::intrusive_ptr<Korvel::Proc::IEffectFactory> effects_;
};

// A test effect: `kind` is what impl() reports.
class TestEffect : public Effect::Object {
public:
    TestEffect(std::string id, int kind) : Effect::Object(std::move(id), "unique"), kind(kind) {}
    int impl() const override { return kind; }
    int kind;
};

// Answers settings requests, splits effect lists and sorts them as the
// effects catalogue does, by effect identifier.
class Catalogue : public PubSub::Subscriber<Effect::Details::SettingsRequest,
                                            Effect::Details::RemoveAllStaticEffectsRequest,
                                            Effect::Details::RemoveAllPiPEffectsRequest,
                                            Effect::Details::SortRequest>,
                  public PubSub::Publisher<Effect::Details::SettingsNotification> {
public:
    struct Entry {
        std::function<Korvel::Proc::Settings*()> settings;
        std::string implementation;
    };

    Catalogue();
    void notify(const Effect::Details::SettingsRequest& request) override;
    void notify(const Effect::Details::RemoveAllStaticEffectsRequest& request) override;
    void notify(const Effect::Details::RemoveAllPiPEffectsRequest& request) override;
    // Stable, by `order`; identifiers it does not list keep rank 0.
    void notify(const Effect::Details::SortRequest& request) override;

    std::map<std::string, Entry> entries;
    // Off, settings requests are left to the program's own catalogue.
    bool answers = true;
    std::map<std::string, int> order;
    std::set<std::string> statics;
    std::set<std::string> pips;
    // The frame sizes asked for, in order.
    std::vector<Korvel::Conf::FrameInfo> frames;
};

// Decoded streams of files made with the ffmpeg command.
boost::intrusive_ptr<Korvel::Proc::IStreamVideo> videoOf(const std::string& path, int stream = 0);
boost::intrusive_ptr<Korvel::Proc::IStreamAudio> audioOf(const std::string& path, int stream = 0);

// 64x48 lossless RGB video at 25 fps, 2 s: frame n is gray 5 * n.
std::string grayRamp();
// A 64x48 still picture, gray 200.
std::string grayStill();
// 48000 Hz stereo lossless 16-bit audio, 2 s, every sample 0.5.
std::string steadyTone();

// The first channel's samples of a block as fractions of full scale.
std::vector<double> samplesOf(const Korvel::Proc::IDataAudio& block);
// The first channel's samples of a whole stream, read from its start.
std::vector<double> samplesOf(Korvel::Proc::IStreamAudio& stream);

// A steady level (a fraction of full scale) expected over [from, to)
// milliseconds of a stream.
struct Span {
    long long from;
    long long to;
    double value;
};
// What of `samples`, at `rate` a second, leaves the spans' levels by more
// than 0.002, as one line per span; empty when nothing does. The first and
// last 5 ms of each span are left out, where resampled clips settle.
std::vector<std::string> spanMismatches(const std::vector<double>& samples, int rate, const std::vector<Span>& spans);
// A frame's picture, in QImage::Format_ARGB32.
QImage imageOf(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame);
// The first picture of a 1 s clip of the still picture file `path` with
// `effects`, built by a video clip source controller at the size of
// `frame`; null when no frame is read.
QImage firstPictureOf(const std::string& path, std::deque<const Effect::Object*> effects,
                      const Korvel::Conf::FrameInfo& frame);
// Alpha and gray (red) of the middle pixel of a frame.
struct Pixel {
    int alpha;
    int gray;
};
Pixel middleOf(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame);

}  // namespace ClipTest
