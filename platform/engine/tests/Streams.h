#pragma once

#include <engine/IMediaSource.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <string>
#include <vector>

// Helpers of the engine tests: streams of the media fixtures and what
// reading them gives.
namespace EngineTest {

boost::intrusive_ptr<Korvel::ClientAPI::IMediaSource> OpenFixture(const std::string& fixture);
boost::intrusive_ptr<Korvel::Proc::IStreamVideo> VideoDecoder(const std::string& fixture, int stream = 0);
boost::intrusive_ptr<Korvel::Proc::IStreamAudio> AudioDecoder(const std::string& fixture, int stream);

// A fixture's name as a test's name: "still.png" as "still_png".
std::string TestName(std::string fixture);

// The start and duration (microseconds) of one frame or block.
struct Span {
    long long time;
    long long duration;

    bool operator==(const Span& other) const { return time == other.time && duration == other.duration; }
};

// Reads the stream to its end.
template <class S>
std::vector<Span> ReadAll(S& stream) {
    std::vector<Span> spans;
    while (auto data = stream.Read())
        spans.push_back({data->GetTime(), data->GetDuration()});
    return spans;
}

}  // namespace EngineTest
