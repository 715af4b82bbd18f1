#include "EffectFrames.h"

#include "../../tests/Streams.h"

#include <engine/Color.h>
#include <engine/IFilterFactory.h>
#include <engine/IStreamVideo.h>
#include <engine/ProcException.h>
#include <engine/SettingsFilterCutController.h>
#include <engine/SettingsFilterFrameRate.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsEffectVideoAlphaEnvelope.h>
#include <engine/effects/SettingsFrameUploader.h>
#include <engine/effects/SettingsStreamOneFrame.h>
#include <engine/effects/StreamOneFrameVideo.h>
#include <engine/effects/TimeToProgress.h>
#include <engine/filters/StreamEmptyVideo.h>
#include <engine/frames/DataVideoFF.h>
#include <engine/frames/DataVideoOGL.h>
#include <engine/IFilterCutController.h>
#include <engine/streams/FrameStretch.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace EffectTest;
using Korvel::Core::CoreManager;
using Korvel::Ogl::DataVideoOGL;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::IStreamVideo;
using Korvel::Proc::ImplNames::DEFAULT;
using Korvel::Proc::ImplNames::OGL;

bool uploaded(const boost::intrusive_ptr<IDataVideo>& frame) {
    return dynamic_cast<const DataVideoOGL*>(frame.get()) != nullptr;
}

boost::intrusive_ptr<Korvel::Proc::IEffectVideo> uploaderEffect() {
    return CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(Korvel::Proc::SettingsFrameUploader::CLASS_ID,
                                                                         OGL);
}

boost::intrusive_ptr<IStreamVideo> uploaderFilter(const boost::intrusive_ptr<IStreamVideo>& input) {
    return CoreManager::Instance().GetFilterFactory()->CreateFilter(input, Korvel::Proc::SettingsFrameUploader(),
                                                                   DEFAULT);
}

TEST(FrameUploaderEffect, UploadsFramesOfAnyFormatAsBgra) {
    auto yuv = Korvel::Proc::DataVideoFF::Create(Korvel::PF_YUV420P, {6, 4, 1, 1});
    yuv->Fill(Korvel::Proc::Color(0, 0, 0, 255));
    yuv->SetTime(120000);
    yuv->SetDuration(40000);
    boost::intrusive_ptr<IDataVideo> frame = yuv;
    auto effect = uploaderEffect();
    ASSERT_TRUE(effect);
    effect->Process(frame);
    ASSERT_TRUE(uploaded(frame));
    EXPECT_EQ(frame->GetPixelFormat(), Korvel::PF_ARGB32);
    EXPECT_EQ(frame->GetTime(), 120000);
    EXPECT_EQ(frame->GetDuration(), 40000);
    EXPECT_EQ(PixelAt(*frame, 5, 3), (Pixel{0, 0, 0, 255}));
}

TEST(FrameUploaderEffect, SharesBgraPixelsAndPassesUploadedFrames) {
    const boost::intrusive_ptr<IDataVideo> bgra = MakeFrame(4, 3, Marked, 80000, 40000);
    boost::intrusive_ptr<IDataVideo> frame = bgra;
    auto effect = uploaderEffect();
    effect->Process(frame);
    ASSERT_TRUE(uploaded(frame));
    EXPECT_NE(frame, bgra);
    EXPECT_EQ(frame->GetData(0), bgra->GetData(0));
    EXPECT_EQ(frame->GetTime(), 80000);
    const boost::intrusive_ptr<IDataVideo> first = frame;
    effect->Process(frame);
    EXPECT_EQ(frame, first);
}

TEST(FrameUploaderFilter, HandsOnUploadedFrames) {
    auto filter = uploaderFilter(Korvel::Proc::StreamEmptyVideo::Create({8, 6, 1, 1}, {25, 1}, 200000));
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->GetDuration(), 200000);
    int frames = 0;
    while (auto frame = filter->Read()) {
        EXPECT_TRUE(uploaded(frame)) << "frame " << frames;
        EXPECT_EQ(PixelAt(*frame, 7, 5), (Pixel{0, 0, 0, 255}));
        ++frames;
    }
    EXPECT_EQ(frames, 5);
}

TEST(FrameUploaderFilter, UploadsDecodedFramesAtTheirTimes) {
    auto decoder = EngineTest::VideoDecoder("h264_aac.mp4");
    auto filter = uploaderFilter(EngineTest::VideoDecoder("h264_aac.mp4"));
    for (int i = 0; i < 10; ++i) {
        auto decoded = decoder->Read();
        auto frame = filter->Read();
        ASSERT_TRUE(decoded && frame) << "frame " << i;
        EXPECT_NE(decoded->GetPixelFormat(), Korvel::PF_ARGB32);
        EXPECT_TRUE(uploaded(frame)) << "frame " << i;
        EXPECT_EQ(frame->GetPixelFormat(), Korvel::PF_ARGB32);
        EXPECT_EQ(frame->GetTime(), decoded->GetTime()) << "frame " << i;
        EXPECT_EQ(frame->GetDuration(), decoded->GetDuration()) << "frame " << i;
    }
}

TEST(UploadedFrames, StayUploadedThroughRetimingSteps) {
    // Each step is put after the uploader, as the composition chains it.
    struct Case {
        const char* name;
        std::function<boost::intrusive_ptr<IStreamVideo>(const boost::intrusive_ptr<IStreamVideo>&)> step;
    };
    auto* filters = CoreManager::Instance().GetFilterFactory();
    const Case cases[] = {
        {"frame rate repeating frames",
         [&](const boost::intrusive_ptr<IStreamVideo>& input) {
             return filters->CreateFilter(input, Korvel::Proc::SettingsFilterFrameRate({60, 1}), DEFAULT);
         }},
        {"cut",
         [&](const boost::intrusive_ptr<IStreamVideo>& input) {
             auto cut = filters->CreateCutControllerVideo(
                 Korvel::Proc::SettingsFilterCutController(40000, 160000, INT64_MIN, false), DEFAULT);
             return cut->Connect(input);
         }},
        {"stretch", [&](const boost::intrusive_ptr<IStreamVideo>& input) {
             return Korvel::Proc::FrameStretch::Create(input, 500000);
         }},
    };
    for (const Case& c : cases) {
        auto input = uploaderFilter(Korvel::Proc::StreamEmptyVideo::Create({8, 6, 1, 1}, {25, 1}, 200000));
        auto output = c.step(input);
        ASSERT_TRUE(output) << c.name;
        int frames = 0;
        while (auto frame = output->Read()) {
            EXPECT_TRUE(uploaded(frame)) << c.name << ", frame " << frames;
            ++frames;
        }
        EXPECT_GT(frames, 0) << c.name;
    }
}

TEST(UploadedFrames, StayUploadedInOneFrameStreamsAndEffects) {
    boost::intrusive_ptr<IDataVideo> frame = MakeFrame(4, 4, Marked);
    uploaderEffect()->Process(frame);
    auto stream = Korvel::Proc::StreamOneFrameVideo::Create(frame);
    stream->SetSettings(Korvel::Proc::SettingsStreamOneFrame(3));
    while (auto copy = stream->Read()) {
        EXPECT_TRUE(uploaded(copy)) << copy->GetTime();
        EXPECT_EQ(copy->GetData(0), frame->GetData(0));
    }
    // An effect over shared pixels writes a copy, which stays uploaded.
    auto envelope = CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
        Korvel::Proc::SettingsEffectVideoAlphaEnvelope::CLASS_ID, DEFAULT);
    ASSERT_TRUE(envelope);
    envelope->SetTimeToProgress(Korvel::Proc::TimeToProgress(0, 1000000, Korvel::Proc::TimeToProgress::Linear));
    boost::intrusive_ptr<IDataVideo> faded = frame->RetimedCopy(500000, 40000);
    envelope->Process(faded);
    EXPECT_TRUE(uploaded(faded));
    EXPECT_NE(faded->GetData(0), frame->GetData(0));
    EXPECT_EQ(PixelAt(*faded, 1, 1).a, 128);
}

TEST(RetimedCopy, KeepsPixelsAndClassAtTheNewTime) {
    struct Case {
        const char* name;
        boost::intrusive_ptr<IDataVideo> frame;
        bool uploaded;
    };
    boost::intrusive_ptr<IDataVideo> upload = MakeFrame(3, 3, Marked);
    uploaderEffect()->Process(upload);
    const Case cases[] = {
        {"engine frame", MakeFrame(3, 3, Marked, 40000, 40000), false},
        {"uploaded frame", upload, true},
    };
    for (const Case& c : cases) {
        auto copy = c.frame->RetimedCopy(1000000, 20000);
        ASSERT_TRUE(copy) << c.name;
        EXPECT_NE(copy, c.frame) << c.name;
        EXPECT_EQ(copy->GetTime(), 1000000) << c.name;
        EXPECT_EQ(copy->GetDuration(), 20000) << c.name;
        EXPECT_EQ(copy->GetData(0), c.frame->GetData(0)) << c.name;
        EXPECT_EQ(uploaded(copy), c.uploaded) << c.name;
        EXPECT_NE(c.frame->GetTime(), 1000000) << c.name;
    }
}

TEST(DataVideoOGLWrap, RefusesPixelsOtherThanBgra) {
    Korvel::FF::FramePtr yuv(av_frame_alloc());
    yuv->format = AV_PIX_FMT_YUV420P;
    EXPECT_THROW(DataVideoOGL::Wrap(std::move(yuv), 0, 0), std::invalid_argument);
}

}  // namespace
