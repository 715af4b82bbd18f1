#include <engine/Color.h>
#include <engine/ProcException.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/frames/DataVideoFF.h>
#include <engine/scenefinder/DeltaHSVFrameAnalyzer.h>

#include <gtest/gtest.h>

#include <map>

namespace {

using Korvel::Proc::Color;
using Korvel::Proc::DataVideoFF;
using Korvel::Proc::DeltaHSVFrameAnalyzer;

boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame(Color color, long long time, int width = 32,
                                                     Korvel::PixFmt format = Korvel::PF_ARGB32) {
    Korvel::Conf::FrameInfo info;
    info.width = width;
    info.height = 24;
    auto picture = DataVideoFF::Create(format, info);
    picture->Fill(color);
    picture->SetTime(time);
    return picture;
}

TEST(DeltaHSVFrameAnalyzerTest, ScoresTheChangeFromTheFrameBefore) {
    const Color red(255, 0, 0, 255), blue(0, 0, 255, 255), black(0, 0, 0, 255), white(255, 255, 255, 255);
    struct Case {
        const char* name;
        Color from, to;
        double score;
    };
    // Hue in half degrees (blue 120), saturation and value 0 to 255.
    const Case cases[] = {
        {"the same picture", red, red, 0},
        {"red to blue: hue only", red, blue, 120.0 / 3},
        {"black to white: value only", black, white, 255.0 / 3},
        {"white to red: saturation only", white, red, 255.0 / 3},
        {"black to red: saturation and value", black, red, 510.0 / 3},
    };
    for (const Case& c : cases) {
        auto analyzer = DeltaHSVFrameAnalyzer::Create(nullptr);
        analyzer->Detect(frame(c.from, 0));
        analyzer->Detect(frame(c.to, 40000));
        const std::map<long long, double> expected{{0, 0.0}, {40000, c.score}};
        EXPECT_EQ(analyzer->GetStatMap(), expected) << c.name;
    }
}

TEST(DeltaHSVFrameAnalyzerTest, AFrameOfAnotherSizeStartsAgain) {
    auto analyzer = DeltaHSVFrameAnalyzer::Create(nullptr);
    analyzer->Detect(frame(Color(0, 0, 0, 255), 0));
    analyzer->Detect(frame(Color(255, 255, 255, 255), 1, 16));
    EXPECT_EQ(analyzer->GetStatMap().at(1), 0.0);
    analyzer->Initialize({});
    EXPECT_TRUE(analyzer->GetStatMap().empty());
    EXPECT_EQ(analyzer->GetResult()["Frames"].GetInt64(), 0);
}

TEST(DeltaHSVFrameAnalyzerTest, RefusesFramesThatAreNotBgra) {
    auto analyzer = DeltaHSVFrameAnalyzer::Create(nullptr);
    EXPECT_THROW(analyzer->Detect(frame(Color(0, 0, 0, 255), 0, 32, Korvel::PF_YUV420P)),
                 Korvel::Proc::ProcException);
    EXPECT_TRUE(analyzer->GetStatMap().empty());
}

}  // namespace
