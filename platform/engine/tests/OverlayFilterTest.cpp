#include <engine/Color.h>
#include <engine/CropInfo.h>
#include <engine/IFilterFactory.h>
#include <engine/IFilterOverlay.h>
#include <engine/IOverlayProvider.h>
#include <engine/Settings.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/SettingsFrameUploader.h>
#include <engine/filters/StreamEmptyVideo.h>
#include <engine/frames/DataVideoFF.h>
#include <engine/frames/AlphaBlend.h>
#include <engine/frames/DataVideoOGL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

using Korvel::Core::CoreManager;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::IFilterOverlay;
using Korvel::Proc::IStreamVideo;
using Bgra = std::array<int, 4>;

// Gives a half-transparent red picture for every frame (or every other one)
// and notes what it was asked.
class RecordingProvider final : public Korvel::Proc::IOverlayProvider {
public:
    std::vector<long long> asked;
    std::vector<Korvel::Conf::FrameInfo> sizes;
    int resets = 0;
    bool drawEveryOther = false;

    void Reset() override { ++resets; }
    Korvel::Core::Property GetStatistic() const override { return Korvel::Core::Property("GetStatistic"); }
    boost::intrusive_ptr<IDataVideo> GetPicture(long long time, const Korvel::Conf::FrameInfo& info,
                                                Korvel::Proc::CropInfo&) override {
        asked.push_back(time);
        sizes.push_back(info);
        if (drawEveryOther && asked.size() % 2 == 0)
            return nullptr;
        auto picture = Korvel::Proc::DataVideoFF::Create(Korvel::PF_ARGB32, info);
        picture->Fill(Korvel::Proc::Color(255, 0, 0, 128));
        return picture;
    }
};

Bgra pixelAt(const IDataVideo& frame, int x, int y) {
    const std::uint8_t* p = frame.GetData(0) + y * frame.GetStride(0) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

boost::intrusive_ptr<IStreamVideo> black() {
    return Korvel::Proc::StreamEmptyVideo::Create({8, 6, 1, 1}, {25, 1}, 200000);
}

boost::intrusive_ptr<IFilterOverlay> overlayOver(const boost::intrusive_ptr<IStreamVideo>& input,
                                                 const boost::intrusive_ptr<RecordingProvider>& provider) {
    auto filter = CoreManager::Instance().GetFilterFactory()->CreateOverlayFilter(input,
                                                                                 Korvel::Proc::ImplNames::DEFAULT);
    EXPECT_TRUE(filter);
    if (filter)
        filter->SetOverlayProvider(provider);
    return filter;
}

const Bgra halfRedOverBlack{0, 0, 128, 255};
const Bgra opaqueBlack{0, 0, 0, 255};

TEST(OverlayFilter, DrawsThePictureForEachFrameAtItsTime) {
    boost::intrusive_ptr<RecordingProvider> provider(new RecordingProvider);
    auto filter = overlayOver(black(), provider);
    std::vector<long long> times;
    while (auto frame = filter->Read()) {
        times.push_back(frame->GetTime());
        EXPECT_EQ(pixelAt(*frame, 0, 0), halfRedOverBlack) << frame->GetTime();
        EXPECT_EQ(pixelAt(*frame, 7, 5), halfRedOverBlack) << frame->GetTime();
    }
    EXPECT_EQ(times, (std::vector<long long>{0, 40000, 80000, 120000, 160000}));
    EXPECT_EQ(provider->asked, times);
    ASSERT_FALSE(provider->sizes.empty());
    EXPECT_EQ(provider->sizes[0].width, 8u);
    EXPECT_EQ(provider->sizes[0].height, 6u);
}

TEST(OverlayFilter, LeavesFramesWithoutAPictureAsTheyCame) {
    // The black frames share one buffer: drawing on the first must not
    // show in the second, which has no picture.
    boost::intrusive_ptr<RecordingProvider> provider(new RecordingProvider);
    provider->drawEveryOther = true;
    auto filter = overlayOver(black(), provider);
    auto drawn = filter->Read();
    auto passed = filter->Read();
    ASSERT_TRUE(drawn && passed);
    EXPECT_EQ(pixelAt(*drawn, 3, 3), halfRedOverBlack);
    EXPECT_EQ(pixelAt(*passed, 3, 3), opaqueBlack);
    EXPECT_NE(drawn->GetData(0), passed->GetData(0));

    auto source = black();
    auto noProvider =
        CoreManager::Instance().GetFilterFactory()->CreateOverlayFilter(source, Korvel::Proc::ImplNames::DEFAULT);
    auto frame = noProvider->Read();
    const boost::intrusive_ptr<IDataVideo> next = source->Read();
    EXPECT_EQ(pixelAt(*frame, 3, 3), opaqueBlack);
    EXPECT_EQ(frame->GetData(0), next->GetData(0)) << "copied without a provider";
    EXPECT_FALSE(CoreManager::Instance().GetFilterFactory()->CreateOverlayFilter(nullptr,
                                                                                Korvel::Proc::ImplNames::DEFAULT));
}

TEST(OverlayFilter, ResetsTheProviderOnSeekAndRelease) {
    boost::intrusive_ptr<RecordingProvider> provider(new RecordingProvider);
    auto filter = overlayOver(black(), provider);
    filter->Read();
    EXPECT_EQ(provider->resets, 0);
    filter->RequestSeek(120000, nullptr);
    filter->DoSeek();
    EXPECT_EQ(provider->resets, 1);
    auto frame = filter->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTime(), 120000);
    EXPECT_EQ(provider->asked.back(), 120000);
    filter->ReleaseInternalData();
    EXPECT_EQ(provider->resets, 2);
}

// Hands out the pictures of a script, one a frame; the same picture object
// again stands for a title that did not change.
class ScriptedProvider final : public Korvel::Proc::IOverlayProvider {
public:
    std::vector<boost::intrusive_ptr<IDataVideo>> script;
    std::size_t next = 0;

    void Reset() override {}
    Korvel::Core::Property GetStatistic() const override { return Korvel::Core::Property("GetStatistic"); }
    boost::intrusive_ptr<IDataVideo> GetPicture(long long, const Korvel::Conf::FrameInfo&,
                                                Korvel::Proc::CropInfo&) override {
        return next < script.size() ? script[next++] : nullptr;
    }
};

// A title on a clear picture of 40 by 24: a translucent band over the rows
// [top, top + 6), drawn from column `left` on, with a clear gap.
boost::intrusive_ptr<IDataVideo> title(int top, int left) {
    auto picture = Korvel::Proc::DataVideoFF::Create(Korvel::PF_ARGB32, {40, 24, 1, 1});
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = picture->GetData(0) + y * picture->GetStride(0) + x * 4;
            const bool drawn = y >= top && y < top + 6 && x >= left && x != left + 3;
            const std::uint8_t pixel[4] = {std::uint8_t(x * 6), std::uint8_t(y * 10), 200,
                                           std::uint8_t(drawn ? 60 + x * 4 : 0)};
            std::copy(pixel, pixel + 4, p);
        }
    return picture;
}

// Black with the picture blended over it in full, as the plain blend does.
std::vector<std::uint8_t> overBlack(const IDataVideo& picture) {
    std::vector<std::uint8_t> black(40 * 24 * 4, 0);
    for (std::size_t i = 3; i < black.size(); i += 4)
        black[i] = 255;
    Korvel::FF::BlendOver({picture.GetData(0), picture.GetStride(0), 40, 24}, {black.data(), 40 * 4, 40, 24}, 0, 0,
                          255);
    return black;
}

std::vector<std::uint8_t> pixelsOf(const IDataVideo& frame) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 24; ++y)
        pixels.insert(pixels.end(), frame.GetData(0) + y * frame.GetStride(0),
                      frame.GetData(0) + y * frame.GetStride(0) + 40 * 4);
    return pixels;
}

// A title that comes again unchanged is drawn only where it is not clear; a
// changed one (new text, style or step of its animation: a new picture of
// the same size) shows in full, also where the one before was clear, and so
// does the same title after a seek.
TEST(OverlayFilter, RepeatedTitlesShowAsDrawnInFull) {
    const auto still = title(2, 5);
    const auto moved = title(15, 21);
    const auto restyled = title(2, 0);
    boost::intrusive_ptr<ScriptedProvider> provider(new ScriptedProvider);
    provider->script = {still, still, still, moved, moved, still, restyled, restyled, restyled, still};
    auto filter =
        CoreManager::Instance().GetFilterFactory()->CreateOverlayFilter(
            Korvel::Proc::StreamEmptyVideo::Create({40, 24, 1, 1}, {25, 1}, 400000), Korvel::Proc::ImplNames::DEFAULT);
    filter->SetOverlayProvider(provider);
    for (std::size_t i = 0; i < provider->script.size(); ++i) {
        if (i == 8) {
            filter->RequestSeek(0, nullptr);
            filter->DoSeek();
        }
        const auto frame = filter->Read();
        ASSERT_TRUE(frame) << "frame " << i;
        EXPECT_TRUE(pixelsOf(*frame) == overBlack(*provider->script[i])) << "frame " << i;
    }
}

TEST(OverlayFilter, KeepsUploadedFramesUploaded) {
    boost::intrusive_ptr<RecordingProvider> provider(new RecordingProvider);
    auto uploaded = CoreManager::Instance().GetFilterFactory()->CreateFilter(
        black(), Korvel::Proc::SettingsFrameUploader(), Korvel::Proc::ImplNames::DEFAULT);
    auto filter = overlayOver(uploaded, provider);
    auto frame = filter->Read();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(dynamic_cast<const Korvel::Ogl::DataVideoOGL*>(frame.get()));
    EXPECT_EQ(pixelAt(*frame, 1, 1), halfRedOverBlack);
}

}  // namespace
