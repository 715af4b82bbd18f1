#pragma once

#include <engine/IMuxer.h>
#include <engine/ff/FFPtr.h>

#include <basekit/PartFile.h>
#include <basekit/ioPath.h>

#include <atomic>
#include <memory>
#include <string>

namespace Korvel::FF {

// A libavformat muxer writing one file. It writes to a part file beside the
// target (Core::PartFile), which it creates at once, and moves it onto the
// target only once the trailer is written; a muxer that is aborted or let
// go before then removes the part, so a file at the target is always
// complete. Used by one thread at a time after Claim.
class Muxer final : public Proc::IMuxer {
public:
    // `container` is an FFmpeg muxer name or a file extension. Throws
    // ProcException: TE_INVALID_PRESET for an unknown container,
    // TE_OUTPUT_FAILED (naming the target) when the file cannot be created.
    Muxer(const std::string& container, const Korvel::ioPath& target);
    ~Muxer() override;

    bool IsGlobalHeaderRequired() const override;

    // True for the first caller only: a muxer writes one file.
    bool Claim() { return !claimed_.exchange(true); }
    // A stream for the encoder `codec`, opened; its number. Throws
    // ProcException (TE_INVALID_PRESET) naming the codec when the
    // container cannot hold it.
    int AddStream(const AVCodecContext& codec, const std::string& codecId);
    void WriteHeader();
    // Takes the packet's data; `timeBase` is its timing's.
    void Write(AVPacket& packet, int stream, AVRational timeBase);
    // Writes the trailer, closes the file and moves it onto the target.
    void Finish();
    // Closes and removes the temporary file; does nothing once finished.
    void Abort() noexcept;

    const Korvel::ioPath& GetTarget() const { return target_; }
    const std::string& GetTemporaryPath() const { return temporary_; }

private:
    [[noreturn]] void fail(int averror, const std::string& what) const;
    void close() noexcept;

    struct ContextFreer {
        void operator()(AVFormatContext* context) const;
    };

    const Korvel::ioPath target_;
    std::unique_ptr<Core::PartFile> part_;
    std::string temporary_;
    std::unique_ptr<AVFormatContext, ContextFreer> context_;
    std::atomic<bool> claimed_{false};
    bool headerWritten_ = false;
    bool done_ = false;
};

}  // namespace Korvel::FF
