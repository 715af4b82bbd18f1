#pragma once

#include <engine/IFormatCodecAudio.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IProcessingEvents.h>
#include <engine/IStreamVideo.h>
#include <engine/IStreamProcessor.h>
#include <engine/ProcessingError.h>
#include <engine/core/Property.h>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <mutex>
#include <string>
#include <vector>

// Helpers of the encoding tests: descriptions to encode to, what ffprobe
// says of a written file, how close two pictures are, and a recorder of a
// processor's events.
namespace EncodeTest {

// A fresh folder for one test's files, removed with everything in it.
class Scratch {
public:
    Scratch();
    ~Scratch();
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    // The names of the files in the folder.
    std::vector<std::string> Files() const;

private:
    std::string folder_;
};

// A codec description of `codecId` with the options `params` (name, value)
// under IFormatCodec::TAG_CODEC_PARAMS and a bit rate when not 0; the rest
// is left to the stream.
boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> VideoFormat(
    const std::string& codecId, const std::vector<std::pair<std::string, std::string>>& params = {},
    long long bitrate = 0);
boost::intrusive_ptr<const Korvel::Conf::IFormatCodecAudio> AudioFormat(const std::string& codecId,
                                                                        long long bitrate = 0);
// A description of `base` with `tag` set to `value`.
boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> With(
    const boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo>& base, const std::string& tag,
    const std::string& value);

// ffprobe's entries of the first stream that `selector` picks ("v:0",
// "a:0"), frames counted, or of the container for an empty selector;
// empty when there is no such stream.
std::map<std::string, std::string> Probe(const std::string& path, const std::string& selector);

// The peak signal-to-noise ratio of two frames' BGRA pixels in dB (1000
// for equal pictures); 0 when their sizes differ.
double Psnr(const Korvel::Proc::IDataVideo& a, const Korvel::Proc::IDataVideo& b);

// The first and the last frame of a stream.
struct Ends {
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> first;
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> last;
    int count = 0;
};
Ends ReadEnds(Korvel::Proc::IStreamVideo& stream);

// Records a processor's events; may stop it at a percentage.
class Events : public Korvel::Proc::IProcessingEvents {
public:
    void OnException(std::exception_ptr error) override;
    void OnProgress(int percent, long long position, long long duration, int elapsed, int remaining) override;
    void OnStart() override;
    void OnPause() override;
    void OnResume() override;
    void OnStop() override;

    // Asks `processor` to stop from the first report of `percent` or more.
    void StopAt(Korvel::Proc::IStreamProcessor* processor, int percent);
    // Starts `processor` with this recorder and waits for its end.
    void Run(Korvel::Proc::IStreamProcessor& processor);

    // The events in order: "start", "progress", "pause", "resume", "stop",
    // "exception".
    std::vector<std::string> Names() const;
    std::vector<int> Percents() const;
    bool Failed() const;
    Korvel::Proc::ProcessingError Error() const;

private:
    mutable std::mutex mutex_;  // guards everything below
    std::vector<std::string> names_;
    std::vector<int> percents_;
    Korvel::Proc::ProcessingError error_;
    bool failed_ = false;
    Korvel::Proc::IStreamProcessor* stopping_ = nullptr;
    int stopAt_ = 101;
};

}  // namespace EncodeTest
