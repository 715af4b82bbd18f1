#include "PatternStreams.h"
#include "../../tests/FilterChecks.h"

#include <engine/compose/ISmartMapVideo.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using ComposeTest::PatternVideo;
using ComposeTest::ReadAll;
using ComposeTest::Shown;
using EffectTest::Pixel;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::IMappedStreamVideo;
using Korvel::Proc::ISmartMapVideo;

constexpr long long FRAME = 40000;

Pixel layerFrame(int tag, int frame) { return {std::uint8_t(frame), std::uint8_t(tag), 0, 255}; }

// Ten 40 ms frames; green is the tag, blue the frame number.
boost::intrusive_ptr<PatternVideo> tagged(int tag) {
    return PatternVideo::Plain(4, 2, FRAME, 10, [tag](int i) { return layerFrame(tag, i); });
}

// A layer stream over a pattern that notes the threads it is sought and read
// on, and whether two of its calls ever overlapped. Its seeks take a while,
// as a decoder's do.
class WatchedVideo final : public Korvel::Proc::StreamBase<Korvel::Proc::IStreamVideo> {
public:
    explicit WatchedVideo(boost::intrusive_ptr<PatternVideo> inner) : inner(std::move(inner)) {}

    long long GetDuration() const override {
        const Call call(*this);
        return inner->GetDuration();
    }
    long long GetPosition() override {
        const Call call(*this);
        return inner->GetPosition();
    }
    void RequestSeek(long long time, boost::intrusive_ptr<Korvel::Proc::IStream> observer) override {
        const Call call(*this);
        inner->RequestSeek(time, std::move(observer));
    }
    void DoSeek() override {
        const Call call(*this);
        ++seeksBegun_;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        note(seeks_);
        inner->DoSeek();
    }
    bool GetSeekResult() override {
        const Call call(*this);
        return inner->GetSeekResult();
    }
    void ReleaseInternalData() override {
        const Call call(*this);
        inner->ReleaseInternalData();
    }
    boost::intrusive_ptr<IDataVideo> Read() override {
        const Call call(*this);
        note(reads_);
        return inner->Read();
    }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override {
        const Call call(*this);
        return inner->GetFormatCodec();
    }

    // The threads of the seeks and of the reads, in order.
    std::vector<std::thread::id> Seeks() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return seeks_;
    }
    std::vector<std::thread::id> Reads() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return reads_;
    }
    bool Overlapped() const { return overlapped_; }
    // Waits a while for a seek to begin; whether one did.
    bool AwaitSeek() const {
        for (int i = 0; i < 5000 && seeksBegun_ == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return seeksBegun_ > 0;
    }

    const boost::intrusive_ptr<PatternVideo> inner;

private:
    // Notes a call while it lasts.
    struct Call {
        explicit Call(const WatchedVideo& stream) : stream(stream) {
            if (stream.inside_.fetch_add(1) != 0)
                stream.overlapped_ = true;
        }
        ~Call() { --stream.inside_; }
        const WatchedVideo& stream;
    };

    void note(std::vector<std::thread::id>& calls) {
        const std::lock_guard<std::mutex> lock(mutex_);
        calls.push_back(std::this_thread::get_id());
    }

    mutable std::atomic<int> inside_{0};
    mutable std::atomic<bool> overlapped_{false};
    std::atomic<int> seeksBegun_{0};
    mutable std::mutex mutex_;
    std::vector<std::thread::id> seeks_;
    std::vector<std::thread::id> reads_;
};

// Frames [from, to) of the layer tagged `tag` placed at `position`.
std::vector<Shown> frames(int tag, int from, int to, long long position) {
    std::vector<Shown> all;
    for (int i = from; i < to; ++i)
        all.push_back({position + i * FRAME, FRAME, layerFrame(tag, i)});
    return all;
}

std::vector<Shown> operator+(std::vector<Shown> a, const std::vector<Shown>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Layer A (tag 1) over [0, 400 ms); B (tag 2), whose seeks are slow, over
// [200 ms, 600 ms) on top.
struct Cut {
    Cut() : map(ComposeTest::NewVideoMap()), b(new WatchedVideo(tagged(2))) {
        lower = map->AddStream(tagged(1));
        upper = map->AddStream(b);
        upper->SetPosition(200000);
        upper->SetZOrder(1);
    }

    boost::intrusive_ptr<ISmartMapVideo> map;
    boost::intrusive_ptr<WatchedVideo> b;
    boost::intrusive_ptr<IMappedStreamVideo> lower;
    boost::intrusive_ptr<IMappedStreamVideo> upper;
};

TEST(SmartMapPrerollTest, TheLayerAtACutIsSoughtAndReadAheadOffTheReadingThread) {
    Cut cut;
    ASSERT_TRUE(cut.map->Read());
    ASSERT_TRUE(cut.b->AwaitSeek()) << "no preroll began";
    EXPECT_EQ(ReadAll(*cut.map), frames(1, 1, 5, 0) + frames(2, 0, 10, 200000));
    const std::vector<std::thread::id> seeks = cut.b->Seeks();
    const std::vector<std::thread::id> reads = cut.b->Reads();
    ASSERT_EQ(seeks.size(), 1u) << "the layer was sought again at the cut";
    EXPECT_NE(seeks[0], std::this_thread::get_id());
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads[0], seeks[0]) << "the frame at the cut was not read ahead";
    EXPECT_EQ(cut.b->inner->calls.seeks, std::vector<long long>{0});
    EXPECT_FALSE(cut.b->Overlapped());
}

// An edit made while B's preroll runs, and what the map shows from there.
struct EditCase {
    std::string name;
    std::function<void(Cut&)> edit;
    std::vector<Shown> shown;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class SmartMapPrerollEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(SmartMapPrerollEditTest, ShowsWhatTheEditMakes) {
    const EditCase& c = GetParam();
    Cut cut;
    ASSERT_TRUE(cut.map->Read());
    ASSERT_TRUE(cut.b->AwaitSeek()) << "no preroll began";
    c.edit(cut);
    EXPECT_EQ(ReadAll(*cut.map), c.shown);
    EXPECT_FALSE(cut.b->Overlapped());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SmartMapPrerollEditTest,
    ::testing::Values(
        EditCase{"SeekIntoTheLayer", [](Cut& cut) { ASSERT_TRUE(EngineTest::SeekTo(*cut.map, 250000)); },
                 frames(2, 1, 10, 200000)},
        EditCase{"SeekBeforeTheLayer", [](Cut& cut) { ASSERT_TRUE(EngineTest::SeekTo(*cut.map, 130000)); },
                 frames(1, 3, 5, 0) + frames(2, 0, 10, 200000)},
        EditCase{"MoveTheLayer", [](Cut& cut) { cut.upper->SetPosition(280000); },
                 frames(1, 1, 7, 0) + frames(2, 0, 10, 280000)},
        EditCase{"RemoveTheLayer", [](Cut& cut) { cut.upper.reset(); }, frames(1, 1, 10, 0)},
        EditCase{"RaiseTheLowerLayer", [](Cut& cut) { cut.lower->SetZOrder(2); },
                 frames(1, 1, 10, 0) + frames(2, 5, 10, 200000)},
        EditCase{"ReleaseTheMapsData",
                 [](Cut& cut) {
                     cut.map->ReleaseInternalData();
                     ASSERT_TRUE(EngineTest::SeekTo(*cut.map, 0));
                 },
                 frames(1, 0, 5, 0) + frames(2, 0, 10, 200000)}),
    [](const auto& info) { return info.param.name; });

TEST(SmartMapPrerollTest, AFailedReadAheadFailsTheReadReachingTheLayer) {
    Cut cut;
    cut.b->inner->calls.throwOnRead = true;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(cut.map->Read()) << i;
    EXPECT_THROW(cut.map->Read(), std::runtime_error);
}

}  // namespace
