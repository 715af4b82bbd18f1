#pragma once

#include <engine/FilterStream.h>
#include <engine/IFilterFrameRate.h>
#include <engine/IStreamVideo.h>

namespace Korvel::FF {

// Turns a video stream into one of a constant frame rate: output frame n
// starts at n / rate seconds and shows the source frame whose span holds
// that time, so source frames are repeated or dropped as the rates differ.
// The stream ends with the source's last frame. Without a rate (0 or less)
// the source's frames pass unchanged. Keeping the source's edges, an output
// frame also ends where a source frame starts, so that a later resampling
// on another grid still shows each source frame from its own start.
class FrameRate final : public Proc::FilterStream<Proc::IFilterFrameRate, Proc::IStreamVideo> {
public:
    FrameRate(boost::intrusive_ptr<Proc::IStreamVideo> source, const Proc::SettingsFilterFrameRate& settings);

    void SetSettings(const Proc::SettingsFilterFrameRate& settings) override;
    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Proc::IDataVideo> Read() override;
    // The source's format as it is now (a map's changes with its layers),
    // with this filter's rate.
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override;

private:
    bool passing() const { return num_ <= 0; }
    // The start of output frame n, microseconds.
    long long timeOf(long long n) const;
    void restart(long long frame);

    long long num_ = 0;
    long long den_ = 1;
    bool keepsSourceEdges_ = false;
    // The output frame holding the next output time, that time, and the
    // output frame a requested seek goes to.
    long long frame_ = 0;
    long long at_ = 0;
    long long seekFrame_ = 0;
    // The source frame shown now, the one after it (read ahead), and
    // whether `current_` has been handed out already.
    boost::intrusive_ptr<Proc::IDataVideo> current_;
    boost::intrusive_ptr<Proc::IDataVideo> next_;
    bool currentShown_ = false;
    bool sourceEnded_ = false;
    bool ended_ = false;
    // The source goes back to its start before the next read.
    bool rewind_ = false;
};

}  // namespace Korvel::FF
