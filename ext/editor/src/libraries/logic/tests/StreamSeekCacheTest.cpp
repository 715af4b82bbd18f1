#include <logic/Overlay/StreamSeekCache.h>

#include <basekit/Exception.h>
#include <engine/FilterStream.h>
#include <engine/PixFmt.h>
#include <engine/ProcException.h>
#include <engine/StreamBase.h>
#include <engine/core/Property.h>
#include <engine/core/Statistics.h>
#include <engine/frames/DataVideoFF.h>

#include <boost/exception/get_error_info.hpp>
#include <boost/intrusive_ptr.hpp>

#include <NumberedFrames.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Korvel::Proc::IDataVideo;
using Korvel::Proc::IStream;
using Korvel::Proc::IStreamVideo;
using Korvel::Proc::StreamSeekCache;
using FramePtr = boost::intrusive_ptr<IDataVideo>;

constexpr long long FRAME = NumberedFrames::FRAME;
constexpr int FRAMES = NumberedFrames::FRAMES;
constexpr long long LAST = (FRAMES - 1) * FRAME;
constexpr long long NONE = -1;

// The source reports failed seeks: the cache gives its own result.
boost::intrusive_ptr<NumberedFrames> failingSeeksSource() {
    boost::intrusive_ptr<NumberedFrames> stream = new NumberedFrames;
    stream->seekResult = false;
    return stream;
}

// Counts what reaches the stream it wraps.
class Counting final : public Korvel::Proc::FilterStream<IStreamVideo> {
public:
    explicit Counting(boost::intrusive_ptr<NumberedFrames> source) : FilterStream(source), synthetic(std::move(source)) {}

    void RequestSeek(long long time, boost::intrusive_ptr<IStream> observer) override {
        seekTargets.push_back(time);
        FilterStream::RequestSeek(time, std::move(observer));
    }
    void DoSeek() override {
        ++doSeeks;
        FilterStream::DoSeek();
    }
    void ReleaseInternalData() override {
        ++releases;
        FilterStream::ReleaseInternalData();
    }
    void Terminate() override { source_->Terminate(); }
    bool IsTerminated() const override { return source_->IsTerminated(); }
    FramePtr Read() override {
        ++reads;
        return source_->Read();
    }
    void reset() {
        seekTargets.clear();
        doSeeks = reads = releases = 0;
    }

    const boost::intrusive_ptr<NumberedFrames> synthetic;
    std::vector<long long> seekTargets;
    int doSeeks = 0;
    int reads = 0;
    int releases = 0;
};

struct Cached {
    boost::intrusive_ptr<Counting> source = new Counting(failingSeeksSource());
    boost::intrusive_ptr<StreamSeekCache> cache = new StreamSeekCache(source);

    // Seeks the cache to `position` and forgets what the source saw so far.
    void startAt(long long position) {
        seek(position);
        source->reset();
    }
    FramePtr seek(long long position) {
        cache->RequestSeek(position, nullptr);
        cache->DoSeek();
        return cache->Read();
    }
};

long long timeOf(const FramePtr& frame) { return frame ? frame->GetTime() : NONE; }

TEST(StreamSeekCacheTest, NearPositionsReadForwardOthersSeek) {
    const struct {
        long long position;
        bool seeks;
        int reads;
        long long frame;
    } cases[] = {
        {1000000, false, 0, 1000000},  // the kept frame's start
        {1020000, false, 0, 1000000},  // inside the kept frame
        {1039999, false, 0, 1000000},
        {1040000, false, 1, 1040000},  // the next frame
        {1080000, false, 2, 1080000},  // where the next frame ends
        {1100000, false, 2, 1080000},  // between frames
        {2900000, false, 47, 2880000},  // ends 1,940,000 past the kept frame's start
        {2920000, false, 48, 2920000},
        {2959999, false, 48, 2920000},  // the last position less than two seconds ahead
        {2960000, true, 1, 2960000},  // ends two seconds ahead
        {999999, true, 1, 960000},    // just before the kept frame
        {0, true, 1, 0},
        {LAST, true, 1, LAST},        // the last frame, too far ahead
        {LAST + FRAME, true, 1, NONE},  // past the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("request " + std::to_string(c.position));
        Cached s;
        s.startAt(1000000);
        const FramePtr frame = s.seek(c.position);
        EXPECT_EQ(timeOf(frame), c.frame);
        EXPECT_EQ(s.source->seekTargets, c.seeks ? std::vector<long long>{c.position} : std::vector<long long>{});
        EXPECT_EQ(s.source->doSeeks, c.seeks ? 1 : 0);
        EXPECT_EQ(s.source->reads, c.reads);
        if (frame) {
            EXPECT_EQ(s.cache->GetPosition(), frame->GetTime());
        }
    }
}

TEST(StreamSeekCacheTest, WithoutAKeptFrameEveryRequestSeeks) {
    const struct {
        long long position;
        long long frame;
    } cases[] = {{0, 0}, {20000, 0}, {40000, 40000}, {LAST + 1, LAST}, {LAST + FRAME, NONE}, {10 * LAST, NONE}};
    Cached s;
    for (const auto& c : cases) {
        SCOPED_TRACE("request " + std::to_string(c.position));
        s.cache->ReleaseInternalData();
        s.source->reset();
        EXPECT_EQ(timeOf(s.seek(c.position)), c.frame);
        EXPECT_EQ(s.source->seekTargets, std::vector<long long>{c.position});
        EXPECT_EQ(s.source->doSeeks, 1);
        EXPECT_EQ(s.source->reads, 1);
    }

    // A seek that found nothing keeps nothing: the next request seeks too.
    s.source->reset();
    EXPECT_EQ(timeOf(s.seek(LAST)), LAST);
    EXPECT_EQ(s.source->seekTargets, std::vector<long long>{LAST});
}

TEST(StreamSeekCacheTest, ReadingGivesTheKeptFrameWithoutAdvancing) {
    Cached s;
    EXPECT_FALSE(s.cache->Read()) << "nothing read yet";
    EXPECT_FALSE(s.cache->ReadStream());
    EXPECT_EQ(s.source->reads, 0);

    s.startAt(200000);
    const FramePtr first = s.cache->Read();
    ASSERT_TRUE(first);
    EXPECT_EQ(s.cache->Read(), first);
    EXPECT_EQ(s.cache->ReadStream(), first);
    EXPECT_EQ(s.cache->GetPosition(), 200000);
    EXPECT_EQ(s.source->reads, 0);

    // A done seek with nothing requested changes nothing.
    s.cache->DoSeek();
    EXPECT_EQ(s.cache->Read(), first);
    EXPECT_EQ(s.source->reads, 0);
    EXPECT_EQ(s.source->doSeeks, 0);
}

TEST(StreamSeekCacheTest, ReadingForwardPastTheEndKeepsTheLastFrame) {
    Cached s;
    s.startAt(LAST);
    const FramePtr last = s.cache->Read();
    ASSERT_TRUE(last);
    EXPECT_EQ(s.seek(LAST + 500000), last);
    EXPECT_TRUE(s.source->seekTargets.empty());
    EXPECT_EQ(s.source->reads, 1);
    EXPECT_EQ(s.cache->GetPosition(), LAST);

    // Further forward: the source is asked again and still has nothing.
    EXPECT_EQ(s.seek(LAST + 600000), last);
    EXPECT_EQ(s.source->reads, 2);
}

TEST(StreamSeekCacheTest, PositionFollowsTheRequestsAndTheKeptFrame) {
    Cached s;
    EXPECT_EQ(s.cache->GetPosition(), s.source->GetPosition()) << "nothing kept";
    s.startAt(0);
    EXPECT_EQ(s.cache->GetPosition(), 0);

    // A read-forward keeps the frame until it is done.
    s.cache->RequestSeek(120000, nullptr);
    EXPECT_EQ(s.cache->GetPosition(), 0);
    s.cache->DoSeek();
    EXPECT_EQ(s.cache->GetPosition(), 120000);

    // A seek drops it at once: the source answers.
    s.cache->RequestSeek(2960000, nullptr);
    EXPECT_FALSE(s.cache->Read());
    EXPECT_EQ(s.cache->GetPosition(), s.source->GetPosition());
    EXPECT_NE(s.cache->GetPosition(), 120000);
    s.cache->DoSeek();
    EXPECT_EQ(s.cache->GetPosition(), 2960000);
}

TEST(StreamSeekCacheTest, TheLatestRequestDecides) {
    const struct {
        const char* name;
        std::vector<long long> requests;
        long long frame;
        std::vector<long long> seeks;
        int reads;
    } cases[] = {
        {"read-forward, then back inside the kept frame", {1200000, 1010000}, 1000000, {}, 0},
        {"read-forward, then a nearer one", {1200000, 1080000}, 1080000, {}, 2},
        {"read-forward, then a seek back", {1200000, 400000}, 400000, {400000}, 1},
        {"read-forward, then a seek ahead", {1200000, 3800000}, 3800000, {3800000}, 1},
        {"seek, then another", {3000000, 200000}, 200000, {3000000, 200000}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cached s;
        s.startAt(1000000);
        for (const long long position : c.requests)
            s.cache->RequestSeek(position, nullptr);
        s.cache->DoSeek();
        EXPECT_EQ(timeOf(s.cache->Read()), c.frame);
        EXPECT_EQ(s.source->seekTargets, c.seeks);
        EXPECT_EQ(s.source->reads, c.reads);
    }
}

TEST(StreamSeekCacheTest, ReleaseDropsTheKeptFrameAndReleasesTheSource) {
    Cached s;
    s.startAt(1000000);
    s.cache->ReleaseInternalData();
    EXPECT_EQ(s.source->releases, 1);
    EXPECT_FALSE(s.cache->Read());
    EXPECT_EQ(s.cache->GetPosition(), 0) << "the source starts again";

    // With nothing kept, a position just ahead of the old frame seeks.
    EXPECT_EQ(timeOf(s.seek(1040000)), 1040000);
    EXPECT_EQ(s.source->seekTargets, std::vector<long long>{1040000});
    EXPECT_EQ(s.source->reads, 1);
}

TEST(StreamSeekCacheTest, PassesTheOtherCallsToTheSource) {
    Cached s;
    s.startAt(400000);
    EXPECT_EQ(s.cache->GetDuration(), FRAMES * FRAME);
    const Korvel::Core::Property statistic = s.cache->GetStatistic();
    EXPECT_EQ(statistic.GetName(), "NumberedFrames");
    EXPECT_EQ(statistic["Count"].GetInt64(), 11) << "the frame after the one read at 400,000";
    EXPECT_FALSE(s.source->GetSeekResult()) << "the synthetic source reports failed seeks";
    EXPECT_TRUE(s.cache->GetSeekResult());
    EXPECT_THROW(s.cache->GetFormatCodec(), Korvel::Proc::FilterException) << "the source's own failure";

    EXPECT_FALSE(s.cache->IsTerminated());
    s.cache->Terminate();
    EXPECT_TRUE(s.source->synthetic->IsTerminated());
    EXPECT_TRUE(s.cache->IsTerminated());
}

TEST(StreamSeekCacheTest, SourceFailuresPassThroughAndKeepTheFrame) {
    Cached s;
    s.startAt(1000000);
    const FramePtr kept = s.cache->Read();
    s.source->synthetic->failSeeks = true;
    try {
        s.cache->RequestSeek(3000000, nullptr);
        FAIL() << "no exception";
    } catch (const Korvel::Proc::FilterException& e) {
        EXPECT_STREQ(e.what(), "Seek failed");
    }
    EXPECT_EQ(s.cache->Read(), kept);
    s.cache->DoSeek();
    EXPECT_EQ(s.cache->Read(), kept);
    EXPECT_EQ(s.source->doSeeks, 0);
    EXPECT_EQ(s.source->reads, 0);
}

TEST(StreamSeekCacheTest, RefusesANullSourceAndSettings) {
    try {
        const boost::intrusive_ptr<StreamSeekCache> cache = new StreamSeekCache(nullptr);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()).rfind("StreamSeekCache\n", 0), 0u) << e.what();
    }

    Cached s;
    const auto checkUnsupported = [](const std::function<void()>& call) {
        try {
            call();
            FAIL() << "no exception";
        } catch (const Korvel::Proc::FilterException& e) {
            EXPECT_STREQ(e.what(), "Method not implemented");
            EXPECT_TRUE(boost::get_error_info<Korvel::TagCallStack>(e));
        }
    };
    checkUnsupported([&] { s.cache->Initialize(Korvel::Core::Property()); });
    checkUnsupported([&] { s.cache->GetSettings(); });
}

TEST(StreamSeekCacheTest, HoldsOneReferenceToItsSource) {
    const boost::intrusive_ptr<Counting> source = new Counting(failingSeeksSource());
    EXPECT_EQ(source->GetRefCount(), 1);
    auto* cache = new StreamSeekCache(source);
    EXPECT_EQ(source->GetRefCount(), 2);
    EXPECT_EQ(cache->AddRef(), 1);
    EXPECT_EQ(cache->AddRef(), 2);
    EXPECT_EQ(cache->GetRefCount(), 2);
    EXPECT_EQ(cache->Release(), 1);
    EXPECT_EQ(cache->Release(), 0);
    EXPECT_EQ(source->GetRefCount(), 1) << "the last release frees the cache";
}

}  // namespace
