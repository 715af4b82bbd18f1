// A still picture held over frames, as the outro brings it: the effects
// that convert it do so once, and what they gave stays as it was.
#include "EffectFrames.h"

#include <engine/Color.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsColorspaceConverter.h>
#include <engine/effects/SettingsEffectVideoAlphaEnvelope.h>
#include <engine/effects/TimeToProgress.h>
#include <engine/frames/DataVideoFF.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace EffectTest;
using Korvel::Proc::IDataVideo;

boost::intrusive_ptr<Korvel::Proc::IEffectVideo> stillEffect(const Korvel::Proc::Settings& settings) {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
        settings.GetClassId(), Korvel::Proc::ImplNames::DEFAULT);
    EXPECT_TRUE(effect);
    effect->SetSettings(settings);
    return effect;
}

// The picture's pixel buffers in a frame of its own at `time`.
boost::intrusive_ptr<IDataVideo> heldAt(const boost::intrusive_ptr<IDataVideo>& picture, long long time) {
    const auto& data = dynamic_cast<const Korvel::Proc::DataVideoFF&>(*picture);
    return Korvel::Proc::DataVideoFF::Wrap(Korvel::FF::FramePtr(av_frame_clone(&data.GetAVFrame())), time, 40000);
}

bool writable(const IDataVideo& frame) {
    const auto& data = dynamic_cast<const Korvel::Proc::DataVideoFF&>(frame);
    return av_frame_is_writable(const_cast<AVFrame*>(&data.GetAVFrame())) != 0;
}

Pixel halfWhite(int, int) { return Pixel{255, 255, 255, 128}; }

TEST(StillPicture, IsConvertedOnceAndTimedAsEachFrame) {
    auto converter = stillEffect(Korvel::Proc::SettingsColorspaceConverter(Korvel::PF_RGB24, true));
    const boost::intrusive_ptr<IDataVideo> picture = MakeFrame(6, 4, halfWhite);
    boost::intrusive_ptr<IDataVideo> first = heldAt(picture, 0);
    converter->Process(first);
    boost::intrusive_ptr<IDataVideo> second = heldAt(picture, 40000);
    converter->Process(second);
    EXPECT_EQ(second->GetTime(), 40000);
    EXPECT_EQ(second->GetData(0), first->GetData(0)) << "converted again";
    EXPECT_EQ(PixelsOf(second), PixelsOf(first));
    // What it gave again is shared with what it keeps: no one may write to it.
    EXPECT_FALSE(writable(*first));
    EXPECT_FALSE(writable(*second));
}

TEST(StillPicture, ChangedSettingsOrAnotherPictureAreConvertedAnew) {
    auto converter = stillEffect(Korvel::Proc::SettingsColorspaceConverter(Korvel::PF_RGB24, true));
    const boost::intrusive_ptr<IDataVideo> picture = MakeFrame(6, 4, halfWhite);
    boost::intrusive_ptr<IDataVideo> overBlack = heldAt(picture, 0);
    converter->Process(overBlack);
    Korvel::Proc::SettingsColorspaceConverter overWhite(Korvel::PF_RGB24, true);
    overWhite.padColor = Korvel::Proc::Color(255, 255, 255, 255);
    converter->SetSettings(overWhite);
    boost::intrusive_ptr<IDataVideo> again = heldAt(picture, 40000);
    converter->Process(again);
    EXPECT_EQ(PixelsOf(overBlack)[0], (Pixel{128, 128, 128, 255}));
    EXPECT_EQ(PixelsOf(again)[0], (Pixel{255, 255, 255, 255}));
    // Another picture of the same format and size.
    boost::intrusive_ptr<IDataVideo> red = MakeFrame(6, 4, [](int, int) { return RED; }, 80000);
    converter->Process(red);
    EXPECT_EQ(PixelsOf(red)[0], RED);
}

TEST(StillPicture, KeepsItsFullStrengthPictureThroughAFade) {
    // The outro's chain: ABGR, then the fade, whose frames at full strength
    // are one BGRA picture, never written by the faded ones.
    auto abgr = stillEffect(Korvel::Proc::SettingsColorspaceConverter(Korvel::PF_ABGR, true));
    auto envelope = stillEffect(Korvel::Proc::SettingsEffectVideoAlphaEnvelope());
    envelope->SetTimeToProgress(Korvel::Proc::TimeToProgress(0, 1000000, &Korvel::Proc::TimeToProgress::Linear));
    const boost::intrusive_ptr<IDataVideo> picture = MakeFrame(5, 3, Marked);
    std::vector<boost::intrusive_ptr<IDataVideo>> out;
    for (long long time : {1000000LL, 1040000LL, 500000LL, 1080000LL}) {
        boost::intrusive_ptr<IDataVideo> frame = heldAt(picture, time);
        abgr->Process(frame);
        envelope->Process(frame);
        EXPECT_EQ(frame->GetTime(), time);
        out.push_back(frame);
    }
    EXPECT_EQ(out[1]->GetData(0), out[0]->GetData(0)) << "converted again";
    EXPECT_EQ(PixelsOf(out[0]), PixelsOf(picture));
    EXPECT_EQ(PixelAt(*out[2], 1, 2), (Pixel{1, 2, 7, 128}));
    EXPECT_EQ(PixelsOf(out[3]), PixelsOf(picture));
    EXPECT_EQ(PixelsOf(out[0]), PixelsOf(picture)) << "the fade wrote into the kept picture";
}

}  // namespace
