#pragma once

#include <media/VideoDecoder.h>

#include <QtCore/QString>

#include <map>

namespace Korvel::Core {
class CoreManager;
}
namespace Types {
class String;
}

namespace Core {

// Decodes a video track deinterlaced, cut to the file's length and turned
// upright, then extracts one-frame previews of 110 by 110 pixels at the
// preview positions. Given a decoded stream it only extracts the previews,
// leaving the stream positioned after the last preview frame.
class VideoDecoderImpl : public Media::VideoDecoder {
public:
    VideoDecoderImpl(const Types::String& path, int trackIndex,
                     const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& decoded,
                     const std::set<long long>& positions, Korvel::Core::CoreManager& coreManager, long long length);

    void execute() override;
    const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& streamDecoded() const override { return decoded; }
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> streamPreview(long long position) const override;
    const std::set<long long>& previewPositions() const override { return positions; }

private:
    void decode();
    void extractPreviews();

    QString path;
    int trackIndex;
    // Milliseconds.
    std::set<long long> positions;
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> decoded;
    std::map<long long, boost::intrusive_ptr<Korvel::Proc::IStreamVideo>> previews;
    Korvel::Core::CoreManager& coreManager;
    // Milliseconds.
    long long length;
};

}  // namespace Core
