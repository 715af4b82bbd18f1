#pragma once

// A composition, an output and a video engine over them, with solid-colour
// clip streams and a rebuild that drives the engine the way the stream
// provider does, for the engine's tests.

#include <logic/Composition/EngineLock.h>
#include <logic/Composition/EngineVideo.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/Video.h>
#include <interface/Stream/Object.h>

#include <engine/Color.h>
#include <engine/IDataVideo.h>
#include <engine/IFilterFactory.h>
#include <engine/IFilterFrameRate.h>
#include <engine/PixFmt.h>
#include <engine/Settings.h>
#include <engine/SettingsFilterCutController.h>
#include <engine/SettingsFilterFrameRate.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/SettingsStreamOneFrame.h>
#include <engine/effects/StreamOneFrameVideo.h>
#include <engine/frames/DataVideoFF.h>
#include <engine/streams/FrameStretch.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

namespace EngineTest {

using Korvel::Proc::IDataVideo;
using Korvel::Proc::IStreamVideo;
using VideoPtr = boost::intrusive_ptr<IStreamVideo>;
using FramePtr = boost::intrusive_ptr<IDataVideo>;

constexpr int WIDTH = 64;
constexpr int HEIGHT = 36;

struct Bgra {
    int b;
    int g;
    int r;
    int a;

    bool near(const Bgra& other, int tolerance) const {
        const auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
        return close(b, other.b) && close(g, other.g) && close(r, other.r) && close(a, other.a);
    }
    bool operator==(const Bgra& other) const { return near(other, 0); }
};

inline std::ostream& operator<<(std::ostream& out, const Bgra& p) {
    return out << "(b " << p.b << ", g " << p.g << ", r " << p.r << ", a " << p.a << ")";
}

inline const Bgra BLACK{0, 0, 0, 255};
inline const Bgra RED{0, 0, 255, 255};
inline const Bgra GREEN{0, 255, 0, 255};
inline const Bgra BLUE{255, 0, 0, 255};

// Pixel (x, y) of a 32-bit BGRA frame.
inline Bgra pixelAt(const IDataVideo& frame, int x, int y) {
    const std::uint8_t* p = frame.GetData(0) + y * frame.GetStride(0) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// `duration` µs of one BGRA picture of `width` by `height` in `colour` at 10
// frames a second.
inline VideoPtr solid(const Bgra& colour, long long duration, int width = WIDTH, int height = HEIGHT) {
    const Korvel::Conf::FrameInfo info{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 1, 1};
    const FramePtr frame = Korvel::Proc::DataVideoFF::Create(Korvel::PF_ARGB32, info);
    frame->Fill(Korvel::Proc::Color(colour.r, colour.g, colour.b, colour.a));
    const auto one = Korvel::Proc::StreamOneFrameVideo::Create(frame);
    one->SetSettings(Korvel::Proc::SettingsStreamOneFrame(1));
    return Korvel::Core::CoreManager::Instance().GetFilterFactory()->CreateFilter(
        Korvel::Proc::FrameStretch::Create(one, duration),
        Korvel::Proc::SettingsFilterFrameRate(boost::rational<long long>(10, 1)), Korvel::Proc::ImplNames::DEFAULT);
}

// A clip on the composition: its stream and where it lies (milliseconds).
struct Clip {
    long long from;
    long long to;
    int level;
    VideoPtr stream;
    int zValue = 0;
};

// Every frame of a stream from its start.
inline std::vector<FramePtr> readAll(IStreamVideo& stream) {
    stream.RequestSeek(0, nullptr);
    stream.DoSeek();
    std::vector<FramePtr> frames;
    while (auto frame = stream.Read())
        frames.push_back(frame);
    return frames;
}

// The frame whose span holds `time` (µs), or null.
inline FramePtr frameAt(const std::vector<FramePtr>& frames, long long time) {
    for (const auto& frame : frames) {
        if (frame->GetTime() <= time && time < frame->GetTime() + frame->GetDuration())
            return frame;
    }
    return nullptr;
}

// An output of 64 by 36 at 10 frames a second, a composition of `length`
// ms whose designated range is [0, length], and a video engine for a
// consumer of the output.
class Composed {
public:
    explicit Composed(long long length, bool forExport = false, int rateN = 10, int rateD = 1) {
        format.width = WIDTH;
        format.height = HEIGHT;
        format.frameRateN = rateN;
        format.frameRateD = rateD;
        format.forExport = forExport;
        whole.to = length;
        whole.parent = &composition;
        composition.range = &whole;
        composition.ranges.insert(&whole);
        composition.video = &format;
        composition.videos.insert(&format);
        stream.source = &format;
        engine = std::make_unique<Composition::EngineVideo>(&stream);
        engine->composition = &composition;
    }

    // Fills the engine as a rebuild does, under its lock: the clips on their
    // levels' maps, black in the holes of level 16, the consumer's window
    // [from, to) ms (to 0: the composition's end), the frame rate, the
    // `beforeFixup` step (the provider's transitions), fixup, then a seek
    // to 0.
    void rebuild(const std::vector<Clip>& clips, long long from = 0, long long to = 0,
                 const std::function<void()>& beforeFixup = nullptr) {
        Composition::EngineLock lock(*engine);
        engine->mapped.clear();
        engine->fillers.clear();
        engine->effects.clear();
        engine->slaves.clear();
        ranges.clear();
        for (const Clip& clip : clips) {
            auto& range = ranges.emplace_back(std::make_unique<Composition::Range>());
            range->from = clip.from;
            range->to = clip.to;
            range->level = clip.level;
            range->zValue = clip.zValue;
            range->parent = &composition;
            engine->slaves.insert({clip.from, {nullptr, range.get()}});
            const auto handle = engine->level2map(clip.level)->AddStream(clip.stream);
            handle->SetPosition(clip.from * 1000);
            handle->SetZOrder(clip.zValue);
            engine->fillers.append(handle);
        }
        for (const Composition::Range& hole : engine->findHoles(16)) {
            const auto filler = engine->level2map(16)->AddStream(engine->createEmptyStream((hole.to - hole.from) * 1000));
            filler->SetPosition(hole.from * 1000);
            engine->fillers.append(filler);
        }
        engine->frameRateFilter->SetSettings(Korvel::Proc::SettingsFilterFrameRate(
            boost::rational<long long>(format.frameRateN, format.frameRateD)));
        const long long start = from > 0 ? from * 1000 : 0;
        const long long end = to > 0 ? to * 1000 : engine->length() * 1000;
        engine->cutController->SetSettings(Korvel::Proc::SettingsFilterCutController(
            start, end, std::numeric_limits<long long>::min(), false));
        if (beforeFixup)
            beforeFixup();
        engine->fixup();
        engine->impl()->RequestSeek(0, nullptr);
        engine->impl()->DoSeek();
    }

    std::vector<FramePtr> frames() { return readAll(*engine->impl()); }

    Media::Video format;
    Composition::Range whole;
    Composition::Object composition;
    Stream::Object<Media::Video, IStreamVideo> stream;
    std::vector<std::unique_ptr<Composition::Range>> ranges;
    std::unique_ptr<Composition::EngineVideo> engine;
};

}  // namespace EngineTest
