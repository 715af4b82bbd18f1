#pragma once

#include <engine/StreamBase.h>
#include <engine/IStreamVideo.h>

namespace Korvel::Proc {

class SettingsStreamOneFrame;

// A stream of one frame: it hands out the frame at time 0 (as often as its
// settings say, once by default), then ends. Each read gives a new frame
// object sharing the picture, so readers may retime it. Seeks go to the copy
// whose span holds the time; a seek to 0 starts again.
class StreamOneFrameVideo final : public StreamBase<IStreamVideo> {
public:
    // Throws std::invalid_argument "StreamOneFrameVideo" for a null frame.
    static boost::intrusive_ptr<StreamOneFrameVideo> Create(const boost::intrusive_ptr<IDataVideo>& frame);

    void SetSettings(const SettingsStreamOneFrame& settings);

    long long GetDuration() const override;
    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<IStream> observer) override;
    void DoSeek() override;
    bool GetSeekResult() override { return seekResult_; }
    Core::Property GetStatistic() const override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<IDataVideo> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override { return format_; }

private:
    explicit StreamOneFrameVideo(const boost::intrusive_ptr<IDataVideo>& frame);

    long long frameDuration() const;

    const boost::intrusive_ptr<IDataVideo> frame_;
    const boost::intrusive_ptr<const Conf::IFormatCodecVideo> format_;
    int frameCount_ = 1;
    // The copy the next read hands out.
    int next_ = 0;
    long long seekTo_ = 0;
    bool seekResult_ = true;
};

}  // namespace Korvel::Proc
