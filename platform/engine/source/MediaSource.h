#pragma once

#include <engine/IMediaSource.h>

#include <vector>

namespace Korvel::FF {

// An opened file as OpenSource describes it. Keeps the descriptions only:
// the file itself is closed once they are made, and each decoder made from
// a stream opens it anew.
class MediaSource final : public ClientAPI::IMediaSource {
public:
    MediaSource(boost::intrusive_ptr<const Conf::IFormatFile> format, long long duration,
                std::vector<boost::intrusive_ptr<Proc::IStreamRaw>> streams);

    boost::intrusive_ptr<const Conf::IFormatFile> GetFormatFile() const override;
    long long GetDuration() const override { return duration_; }
    int GetStreamCount() const override { return static_cast<int>(streams_.size()); }
    boost::intrusive_ptr<Proc::IStreamRaw> GetStream(int index) const override;

private:
    const boost::intrusive_ptr<const Conf::IFormatFile> format_;
    const long long duration_;
    const std::vector<boost::intrusive_ptr<Proc::IStreamRaw>> streams_;
};

}  // namespace Korvel::FF
