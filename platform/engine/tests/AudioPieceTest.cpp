#include "Streams.h"

#include <engine/IFilterFactory.h>
#include <engine/SettingsAudioPiece.h>
#include <engine/core/CoreManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> pieces(const char* fixture, int stream) {
    return Korvel::Core::CoreManager::Instance().GetFilterFactory()->CreateFilter(
        EngineTest::AudioDecoder(fixture, stream), Korvel::Proc::SettingsAudioPiece(5000),
        Korvel::Proc::ImplNames::DEFAULT);
}

// The bytes of the first plane of every block, in order.
std::vector<unsigned char> firstPlane(Korvel::Proc::IStreamAudio& stream, int bytesPerSample) {
    std::vector<unsigned char> bytes;
    while (auto block = stream.Read())
        bytes.insert(bytes.end(), block->GetData(0), block->GetData(0) + block->GetSampleCount() * bytesPerSample);
    return bytes;
}

struct PieceCase {
    const char* fixture;
    int stream;
    int rate;
    // Bytes of one sample in the first plane.
    int bytes;
};

void PrintTo(const PieceCase& c, std::ostream* out) { *out << c.fixture; }

class AudioPieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(AudioPieces, FiveMillisecondBlocksCarryEverySampleOnce) {
    const PieceCase c = GetParam();
    auto stream = pieces(c.fixture, c.stream);
    std::vector<int> counts;
    while (auto block = stream->Read()) {
        EXPECT_EQ(block->GetTime(), static_cast<long long>(counts.size()) * 5000) << "block " << counts.size();
        counts.push_back(block->GetSampleCount());
    }
    ASSERT_GT(counts.size(), 100u);
    // Block k ends at sample floor((k + 1) * rate / 200); the last may be short.
    for (std::size_t k = 0; k + 1 < counts.size(); ++k) {
        const long long expected = (k + 1) * c.rate / 200 - k * c.rate / 200;
        EXPECT_EQ(counts[k], expected) << "block " << k;
    }

    auto direct = EngineTest::AudioDecoder(c.fixture, c.stream);
    EXPECT_EQ(firstPlane(*pieces(c.fixture, c.stream), c.bytes), firstPlane(*direct, c.bytes));

    // A seek starts the blocks again from the target.
    stream->RequestSeek(0, nullptr);
    stream->DoSeek();
    auto first = stream->Read();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTime(), 0);
    EXPECT_EQ(first->GetSampleCount(), counts[0]);
}

TEST_P(AudioPieces, ABlockStillHeldOrSharedIsNotWrittenByTheNextReads) {
    const PieceCase c = GetParam();
    const auto bytesOf = [&c](const Korvel::Proc::IDataAudio& block) {
        return std::vector<unsigned char>(block.GetData(0), block.GetData(0) + block.GetSampleCount() * c.bytes);
    };
    auto direct = EngineTest::AudioDecoder(c.fixture, c.stream);
    const std::vector<unsigned char> expected = firstPlane(*direct, c.bytes);

    // Every block held until the end.
    auto stream = pieces(c.fixture, c.stream);
    std::vector<boost::intrusive_ptr<Korvel::Proc::IDataAudio>> held;
    while (auto block = stream->Read())
        held.push_back(block);
    std::vector<unsigned char> joined;
    for (const auto& block : held) {
        const std::vector<unsigned char> bytes = bytesOf(*block);
        joined.insert(joined.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(joined, expected);

    // A copy that shares a block's buffers outlives the block.
    stream = pieces(c.fixture, c.stream);
    std::vector<boost::intrusive_ptr<Korvel::Proc::IDataAudio>> copies;
    std::vector<unsigned char> copied;
    while (auto block = stream->Read()) {
        if (copies.size() < 5) {
            copies.push_back(block->Copy(0));
            const std::vector<unsigned char> bytes = bytesOf(*block);
            copied.insert(copied.end(), bytes.begin(), bytes.end());
        }
    }
    ASSERT_EQ(copies.size(), 5u);
    std::vector<unsigned char> kept;
    for (const auto& copy : copies) {
        const std::vector<unsigned char> bytes = bytesOf(*copy);
        kept.insert(kept.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(kept, copied);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), expected.begin()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AudioPieces,
                         ::testing::Values(PieceCase{"tone.wav", 0, 48000, 2}, PieceCase{"h264_aac.mp4", 1, 44100, 4}));

}  // namespace
