#pragma once

#include <media/AudioDecoder.h>

#include <QString>

namespace Korvel::Core {
class CoreManager;
}
namespace Types {
class String;
}

namespace Core {

// Decodes an audio track cut to the file's length, then makes its waveform:
// one byte per 5 ms of audio, 255 at the loudest piece.
class AudioDecoderImpl : public Media::AudioDecoder {
public:
    AudioDecoderImpl(const Types::String& path, int trackIndex,
                     const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& decoded,
                     Korvel::Core::CoreManager& coreManager, long long length, bool withPreview);

    void execute(Task::Object::Reporter* reporter) override;
    const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& streamDecoded() const override { return decoded; }
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> streamPreview(long long) const override { return preview; }
    const std::set<long long>& previewPositions() const override { return positions; }

private:
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> decode() const;
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> extractWaveform(Task::Object::Reporter* reporter) const;

    QString path;
    int trackIndex;
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> decoded;
    Korvel::Core::CoreManager& coreManager;
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> preview;
    std::set<long long> positions;
    // Milliseconds.
    long long length;
};

}  // namespace Core
