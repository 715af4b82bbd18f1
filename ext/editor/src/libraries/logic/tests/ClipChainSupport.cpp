#include "ClipChainSupport.h"

#include <logic/Media/SourceController/VideoSourceController.h>
#include <media/FrameToImage.h>

#include <interface/Media/Source.h>
#include <interface/Media/Video.h>
#include <interface/Types/Image.h>

#include <basekit/ioPath.h>
#include <engine/ICodecFactory.h>
#include <engine/IFilterOverlay.h>
#include <engine/IMediaSource.h>
#include <engine/OpenSource.h>
#include <engine/SampleFormats.h>
#include <engine/SampleInfo.h>
#include <engine/SettingsAudioGenerator.h>
#include <engine/SettingsFilterCutController.h>
#include <engine/compose/ISmartMapAudio.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/effects/SettingsResizer.h>
#include <engine/core/CoreManager.h>

#include <MediaFixtures.h>

#include <QtGui/QImage>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace ClipTest {

namespace {

using Korvel::Proc::IStreamAudio;
using Korvel::Proc::IStreamVideo;

class RecordingFilters : public Korvel::Proc::IFilterFactory {
public:
    RecordingFilters(Korvel::Proc::IFilterFactory* inner, std::shared_ptr<std::vector<Made>> made)
        : inner_(inner), made_(std::move(made)) {}

    boost::intrusive_ptr<IStreamVideo> CreateFilter(const boost::intrusive_ptr<IStreamVideo>& input,
                                                    const Korvel::Proc::Settings& settings,
                                                    const std::string& implName) override {
        record("filter", settings, implName);
        return inner_->CreateFilter(input, settings, implName);
    }
    boost::intrusive_ptr<IStreamAudio> CreateFilter(const boost::intrusive_ptr<IStreamAudio>& input,
                                                    const Korvel::Proc::Settings& settings,
                                                    const std::string& implName) override {
        record("filter", settings, implName);
        return inner_->CreateFilter(input, settings, implName);
    }
    boost::intrusive_ptr<Korvel::Proc::IFilterCutControllerVideo> CreateCutControllerVideo(
        const Korvel::Proc::SettingsFilterCutController& settings, const std::string& implName) override {
        record("cut", settings, implName);
        return inner_->CreateCutControllerVideo(settings, implName);
    }
    boost::intrusive_ptr<Korvel::Proc::IFilterCutControllerAudio> CreateCutControllerAudio(
        const Korvel::Proc::SettingsFilterCutController& settings, const std::string& implName) override {
        record("cut", settings, implName);
        return inner_->CreateCutControllerAudio(settings, implName);
    }
    boost::intrusive_ptr<Korvel::Proc::IFilterAudioMixer> CreateAudioMixer(const std::string& implName) override {
        return inner_->CreateAudioMixer(implName);
    }
    boost::intrusive_ptr<IStreamAudio> CreateAudioGenerator(const Korvel::Proc::SettingsAudioGenerator& settings,
                                                            const std::string& implName) override {
        record("generator", settings, implName);
        return inner_->CreateAudioGenerator(settings, implName);
    }
    boost::intrusive_ptr<Korvel::Proc::IFilterJoinVideo> CreateJoinVideo(const std::string& implName) override {
        return inner_->CreateJoinVideo(implName);
    }
    boost::intrusive_ptr<Korvel::Proc::IFilterJoinAudio> CreateJoinAudio(const std::string& implName) override {
        return inner_->CreateJoinAudio(implName);
    }
    boost::intrusive_ptr<Korvel::Proc::ISmartMapVideo> CreateSmartMapVideo(const std::string& implName) override {
        return inner_->CreateSmartMapVideo(implName);
    }
    boost::intrusive_ptr<Korvel::Proc::ISmartMapAudio> CreateSmartMapAudio(const std::string& implName) override {
        return inner_->CreateSmartMapAudio(implName);
    }
    boost::intrusive_ptr<Korvel::Proc::IFilterOverlay> CreateOverlayFilter(const boost::intrusive_ptr<IStreamVideo>& input,
                                                                           const std::string& implName) override {
        return inner_->CreateOverlayFilter(input, implName);
    }

private:
    void record(const char* kind, const Korvel::Proc::Settings& settings, const std::string& implName) {
        made_->push_back({kind, settings.GetClassId(), implName, std::shared_ptr<Korvel::Proc::Settings>(settings.Clone()),
                          std::nullopt});
    }

    Korvel::Proc::IFilterFactory* inner_;
    std::shared_ptr<std::vector<Made>> made_;
};

// Passes everything to the engine's effect and notes the settings and the
// progress mapping in the record of its making.
template <class Base>
class RecordingEffect : public Base {
public:
    RecordingEffect(boost::intrusive_ptr<Base> inner, std::shared_ptr<std::vector<Made>> made, std::size_t index)
        : inner_(std::move(inner)), made_(std::move(made)), index_(index) {}

    void SetSettings(const Korvel::Proc::Settings& settings) override {
        inner_->SetSettings(settings);
        (*made_)[index_].settings = std::shared_ptr<Korvel::Proc::Settings>(settings.Clone());
    }
    void SetTimeToProgress(const Korvel::Proc::TimeToProgress& mapping) override {
        inner_->SetTimeToProgress(mapping);
        (*made_)[index_].progress = mapping;
    }

protected:
    boost::intrusive_ptr<Base> inner_;

private:
    std::shared_ptr<std::vector<Made>> made_;
    std::size_t index_;
};

class RecordingVideoEffect : public RecordingEffect<Korvel::Proc::IEffectVideo> {
public:
    using RecordingEffect::RecordingEffect;
    void Process(boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) override { inner_->Process(frame); }
    Korvel::Conf::FrameInfo GetOutputFrameInfo(const Korvel::Conf::FrameInfo& input) const override {
        return inner_->GetOutputFrameInfo(input);
    }
};

class RecordingAudioEffect : public RecordingEffect<Korvel::Proc::IEffectAudio> {
public:
    using RecordingEffect::RecordingEffect;
    void Process(boost::intrusive_ptr<Korvel::Proc::IDataAudio>& block) override { inner_->Process(block); }
};

class RecordingEffects : public Korvel::Proc::IEffectFactory {
public:
    RecordingEffects(boost::intrusive_ptr<Korvel::Proc::IEffectFactory> inner, std::shared_ptr<std::vector<Made>> made)
        : inner_(std::move(inner)), made_(std::move(made)) {}

    boost::intrusive_ptr<Korvel::Proc::IEffectVideo> CreateVideoEffect(const std::string& classId,
                                                                       const std::string& implName) const override {
        return wrap<RecordingVideoEffect>(inner_->CreateVideoEffect(classId, implName), classId, implName);
    }
    boost::intrusive_ptr<Korvel::Proc::IEffectAudio> CreateAudioEffect(const std::string& classId,
                                                                       const std::string& implName) const override {
        return wrap<RecordingAudioEffect>(inner_->CreateAudioEffect(classId, implName), classId, implName);
    }

private:
    template <class Wrapper, class E>
    boost::intrusive_ptr<E> wrap(boost::intrusive_ptr<E> effect, const std::string& classId,
                                 const std::string& implName) const {
        made_->push_back({"effect", classId, implName, nullptr, std::nullopt});
        if (!effect)
            return nullptr;
        return new Wrapper(std::move(effect), made_, made_->size() - 1);
    }

    boost::intrusive_ptr<Korvel::Proc::IEffectFactory> inner_;
    std::shared_ptr<std::vector<Made>> made_;
};

template <class Request>
void moveListed(const Request& request, const std::set<std::string>& ids) {
    std::deque<const Effect::Object*> kept;
    for (const Effect::Object* effect : *request.effects)
        (ids.count(effect->id) ? *request.removed : kept).push_back(effect);
    *request.effects = kept;
}

boost::intrusive_ptr<Korvel::ClientAPI::IMediaSource> open(const std::string& path) {
    return Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
}

}  // namespace

std::vector<std::string> shape(const std::vector<Made>& made) {
    std::vector<std::string> result;
    for (const Made& m : made)
        result.push_back(m.kind + ":" + m.classId + "/" + m.implName);
    return result;
}

const Made* find(const std::vector<Made>& made, const std::string& classId) {
    const auto it = std::find_if(made.begin(), made.end(), [&](const Made& m) { return m.classId == classId; });
    return it == made.end() ? nullptr : &*it;
}

Recorder::Recorder() : made_(std::make_shared<std::vector<Made>>()) {
    const Media::ChainFactories engine = Media::ChainFactories::engine();
    filters_ = std::make_unique<RecordingFilters>(engine.filters, made_);
    effects_ = new RecordingEffects(engine.effects, made_);
}

Recorder::~Recorder() = default;

Media::ChainFactories Recorder::factories() {
    return {filters_.get(), effects_};
}

Catalogue::Catalogue() : PubSub::Agent("Catalogue") {
    subscribeAll(typeid(Effect::Object).name());
}

void Catalogue::notify(const Effect::Details::SettingsRequest& request) {
    frames.push_back(request.frameInfo);
    if (!answers)
        return;
    const Entry& entry = entries.at(request.object->id);
    PubSub::publish(Effect::Details::SettingsNotification(request.object, entry.settings(), entry.implementation));
}

void Catalogue::notify(const Effect::Details::RemoveAllStaticEffectsRequest& request) {
    moveListed(request, statics);
}

void Catalogue::notify(const Effect::Details::RemoveAllPiPEffectsRequest& request) {
    moveListed(request, pips);
}

void Catalogue::notify(const Effect::Details::SortRequest& request) {
    const auto rank = [this](const Effect::Object* effect) {
        const auto entry = order.find(effect->id);
        return entry == order.end() ? 0 : entry->second;
    };
    std::stable_sort(request.effects->begin(), request.effects->end(),
                     [&rank](const Effect::Object* a, const Effect::Object* b) { return rank(a) < rank(b); });
}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> videoOf(const std::string& path, int stream) {
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(open(path)->GetStream(stream));
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> audioOf(const std::string& path, int stream) {
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateAudioDecoder(open(path)->GetStream(stream));
}

std::string grayRamp() {
    return Korvel::Test::MakeWithFfmpeg(
        "clip_gray_ramp.mkv", {"-f", "lavfi", "-i", "color=c=black:s=64x48:r=25:d=2,format=rgb24,geq=r='5*N':g='5*N':b='5*N'",
                               "-c:v", "png"});
}

std::string grayStill() {
    return Korvel::Test::MakeWithFfmpeg("clip_gray_still.png",
                                        {"-f", "lavfi", "-i", "color=c=0xC8C8C8:s=64x48:d=1", "-frames:v", "1"});
}

std::string steadyTone() {
    return Korvel::Test::SteadyLevel(0.5, 48000, 2000);
}

std::vector<double> samplesOf(const Korvel::Proc::IDataAudio& block) {
    using namespace Korvel::Conf;
    const int count = block.GetSampleCount();
    const int format = block.GetSampleFormat();
    const bool planar = format >= SF_U8P && format <= SF_DBLP;
    std::vector<double> samples;
    const std::uint8_t* data = block.GetData(0);
    // Interleaved blocks step over the other channels.
    Korvel::Conf::SampleInfo info;
    info.Init(format, block.GetSampleRate(), block.GetChannelLayout());
    const int stride = planar ? 1 : std::max(1, info.Channels());
    for (int i = 0; i < count; ++i) {
        const int at = i * stride;
        switch (planar ? format - (SF_U8P - SF_U8) : format) {
        case SF_S16: {
            std::int16_t v;
            std::memcpy(&v, data + at * 2, 2);
            samples.push_back(v / 32768.0);
            break;
        }
        case SF_S32: {
            std::int32_t v;
            std::memcpy(&v, data + at * 4, 4);
            samples.push_back(v / 2147483648.0);
            break;
        }
        case SF_FLT: {
            float v;
            std::memcpy(&v, data + at * 4, 4);
            samples.push_back(v);
            break;
        }
        case SF_DBL: {
            double v;
            std::memcpy(&v, data + at * 8, 8);
            samples.push_back(v);
            break;
        }
        default:
            samples.push_back(data[at] / 128.0 - 1.0);
        }
    }
    return samples;
}

std::vector<double> samplesOf(Korvel::Proc::IStreamAudio& stream) {
    stream.RequestSeek(0, nullptr);
    stream.DoSeek();
    std::vector<double> samples;
    while (const auto block = stream.Read()) {
        const std::vector<double> more = samplesOf(*block);
        samples.insert(samples.end(), more.begin(), more.end());
    }
    return samples;
}

std::vector<std::string> spanMismatches(const std::vector<double>& samples, int rate, const std::vector<Span>& spans) {
    constexpr long long margin = 5;
    constexpr double tolerance = 2e-3;
    std::vector<std::string> mismatches;
    for (const Span& span : spans) {
        std::ostringstream where;
        where << "[" << span.from << ", " << span.to << ") ms, level " << span.value << ": ";
        const auto first = static_cast<std::size_t>((span.from + margin) * rate / 1000);
        const auto last = static_cast<std::size_t>((span.to - margin) * rate / 1000);
        if (last > samples.size()) {
            mismatches.push_back(where.str() + "the samples end at " + std::to_string(samples.size()));
            continue;
        }
        const auto [low, high] = std::minmax_element(samples.begin() + first, samples.begin() + last);
        if (*low < span.value - tolerance || *high > span.value + tolerance) {
            where << "from " << *low << " to " << *high;
            mismatches.push_back(where.str());
        }
    }
    return mismatches;
}

QImage imageOf(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) {
    std::unique_ptr<Types::Image> image(frameToImage(frame, Qt::transparent));
    return image->convertToFormat(QImage::Format_ARGB32);
}

QImage firstPictureOf(const std::string& path, std::deque<const Effect::Object*> effects,
                      const Korvel::Conf::FrameInfo& frame) {
    Recorder recorder;
    Media::SourceController::VideoSourceController controller(recorder.factories());
    Media::Video output;
    output.width = frame.width;
    output.height = frame.height;
    output.frameRateN = 25;
    output.frameRateD = 1;
    const Korvel::Proc::SettingsResizer resizer(frame, 4, 3, 0);
    Media::Source<Media::Video> source;
    source.to = 1000;
    source.effects = std::move(effects);
    const auto stream = controller.buildStream(&source, resizer, videoOf(path), &output, 1000000);
    const auto read = stream->Read();
    return read ? imageOf(read) : QImage();
}

Pixel middleOf(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) {
    const QImage pixels = imageOf(frame);
    const QRgb pixel = pixels.pixel(pixels.width() / 2, pixels.height() / 2);
    return {qAlpha(pixel), qRed(pixel)};
}

}  // namespace ClipTest
