#include "media/AudioDecoderImpl.h"

#include "media/DecodedStreams.h"

#include <interface/Task/Cancel.h>
#include <interface/Task/Reporter.h>
#include <interface/Types/String.h>

#include <engine/ICodecFactory.h>
#include <engine/IFilterFactory.h>
#include <engine/IMediaSource.h>
#include <engine/OpenSource.h>
#include <engine/SettingsAudioPiece.h>
#include <engine/core/CoreManager.h>
#include <engine/filters/AudioBlocks.h>
#include <engine/formats/FormatDescription.h>
#include <engine/frames/DataAudioFF.h>
#include <engine/streams/BufferStream.h>

#include <basekit/ioPath.h>

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

namespace Core {

namespace {

// Microseconds of audio behind one waveform byte.
constexpr long long pieceDuration = 5000;
constexpr int waveformRate = 200;
// Waveform bytes in one frame: 60 seconds.
constexpr std::size_t frameLevels = 12000;
// Levels at or above this are damaged data, not sound.
constexpr double levelLimit = 100;
constexpr double quietestNormaliser = 0.01;

}  // namespace

AudioDecoderImpl::AudioDecoderImpl(const Types::String& path, int trackIndex,
                                   const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& decoded,
                                   Korvel::Core::CoreManager& coreManager, long long length, bool withPreview)
    : path(path), trackIndex(trackIndex), decoded(decoded), coreManager(coreManager), length(length) {
    if (withPreview)
        positions.insert(0);
}

void AudioDecoderImpl::execute(Task::Object::Reporter* reporter) {
    try {
        if (!decoded) {
            decoded = decode();
            if (!decoded)
                return;
        }
        preview = extractWaveform(reporter);
    } catch (const std::exception& e) {
        LOG(WARNING) << "Can not decode audio track " << trackIndex << " of \"" << path.toStdString()
                     << "\": " << e.what();
    }
    if (decoded)
        decoded->ReleaseInternalData();
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> AudioDecoderImpl::decode() const {
    const auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path.toUtf8().toStdString()));
    return prepareDecodedAudio(*coreManager.GetFilterFactory(),
                               coreManager.GetCodecFactory()->CreateAudioDecoder(source->GetStream(trackIndex)), length);
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> AudioDecoderImpl::extractWaveform(
    Task::Object::Reporter* reporter) const {
    if (!decoded || positions.empty())
        return nullptr;
    const auto report = [reporter] {
        // Outside 0..1: shows no progress, only lets a cancellation through.
        if (reporter)
            reporter->report(-1);
    };
    try {
        auto pieces = coreManager.GetFilterFactory()->CreateFilter(
            decoded, Korvel::Proc::SettingsAudioPiece(pieceDuration), Korvel::Proc::ImplNames::DEFAULT);
        pieces->RequestSeek(0, nullptr);
        pieces->DoSeek();

        std::vector<double> levels;
        double maximum = 0;
        while (auto piece = pieces->Read()) {
            report();
            const double level = Korvel::FF::LevelOf(*piece).rms;
            levels.push_back(level < levelLimit ? level : 0);
            if (level < levelLimit && level > maximum)
                maximum = level;
        }
        report();
        const double normaliser = std::max(std::min(maximum, levelLimit), quietestNormaliser);

        Korvel::Conf::SampleInfo info;
        info.Init(Korvel::Conf::SF_U8, waveformRate, Korvel::Conf::CL_MONO);
        Korvel::Core::Property format(Korvel::Conf::IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
        format[Korvel::Conf::IFormatCodecAudio::TAG_SAMPLE_RATE].SetInt64(info.sampleRate);
        format[Korvel::Conf::IFormatCodecAudio::TAG_LAYOUT].SetInt64(info.layout);
        format[Korvel::Conf::IFormatCodecAudio::TAG_SAMPLE_FORMAT].SetInt64(info.format);
        boost::intrusive_ptr<Korvel::Proc::BufferStream<Korvel::Proc::IStreamAudio, true>> waveform =
            new Korvel::Proc::BufferStream<Korvel::Proc::IStreamAudio, true>(
                Korvel::Conf::FormatCodecAudioDescription::Create(std::move(format), Korvel::Core::Property()));
        for (std::size_t start = 0; start < levels.size(); start += frameLevels) {
            report();
            const std::size_t count = std::min(frameLevels, levels.size() - start);
            auto frame = Korvel::Proc::DataAudioFF::CreateBySampleCount(info, static_cast<int>(count));
            std::uint8_t* bytes = frame->GetData(0);
            for (std::size_t i = 0; i < count; ++i)
                bytes[i] = static_cast<std::uint8_t>(static_cast<int>(levels[start + i] / normaliser * 255.0));
            frame->SetTime(static_cast<long long>(start) * pieceDuration);
            waveform->Push(frame);
        }
        report();
        return waveform;
    } catch (const Task::Object::Cancel&) {
        return nullptr;
    }
}

}  // namespace Core
