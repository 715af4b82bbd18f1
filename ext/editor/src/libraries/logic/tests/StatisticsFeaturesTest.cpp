#include <logic/Statistics/Fillers.h>
#include <logic/Statistics/Format.h>
#include <logic/Statistics/ProjectFeatures.h>

#include <interface/Animation/Item.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Effect/Object.h>
#include <interface/Envelope/Transformation.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Media/File.h>
#include <interface/Overlay/Preset.h>
#include <interface/Stabilization/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Transformation/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <deque>

namespace {

using Features = std::map<std::string, std::string>;

// A timeline whose clips the test adds one by one.
class Project {
public:
    Timeline::Clip& clip(Timeline::Clip::ClipType type, const Media::File* file = nullptr, long long sourceDuration = 1000,
                         long long timingDuration = 1000) {
        Timeline::Clip& clip = clips_.emplace_back();
        clip.type = type;
        clip.file = file;
        clip.sourceDuration = sourceDuration;
        Timeline::ClipTiming timing;
        timing.sourceDuration = timingDuration;
        timeline.clips[&clip] = timing;
        return clip;
    }
    const Media::File* file(const QString& path) {
        paths_.emplace_back(path);
        Media::File& file = files_.emplace_back();
        file.path = &paths_.back();
        return &file;
    }
    Features features(const QMap<QString, int>& kinds = {}) const {
        return Statistics::projectFeatures(timeline, kinds);
    }

    Timeline::Object timeline;

private:
    std::deque<Timeline::Clip> clips_;
    std::deque<Types::String> paths_;
    std::deque<Media::File> files_;
};

TEST(StatisticsFeaturesTest, AnEmptyTimelineCountsNothing) {
    Project project;
    Composition::Range range;
    range.to = 61999;
    Composition::Object composition;
    composition.range = &range;
    EXPECT_EQ(project.features().at("PROJECT_DURATION"), "0");
    project.timeline.composition = &composition;
    EXPECT_EQ(project.features(), (Features{
                                      {"VIDEOFILES_COUNT", "0"},
                                      {"AUDIOFILES_COUNT", "0"},
                                      {"PROJECT_DURATION", "61"},
                                      {"TRANSITIONS_COUNT", "0"},
                                      {"TITLES_COUNT", "0"},
                                      {"CALLOUTS_COUNT", "0"},
                                      {"STICKERS_COUNT", "0"},
                                      {"ANIMATION_ADDED", "NO"},
                                      {"STABILIZE", "NO"},
                                      {"SPEED", "NO"},
                                      {"SLOW_MOTION", "NO"},
                                      {"SAMPLE_SOUNDS_ADDED", "NO"},
                                      {"SAMPLE_MUSIC_ADDED", "NO"},
                                      {"SAMPLE_VIDEO_ADDED", "NO"},
                                      {"SAMPLE_BACKGROUND_ADDED", "NO"},
                                  }));
}

TEST(StatisticsFeaturesTest, FilesCountOncePerKindAndASoundOfAVideoIsNotAnAudioFile) {
    Project project;
    const Media::File* camera = project.file("/v/camera.mp4");
    const Media::File* music = project.file("/a/music.mp3");
    project.clip(Timeline::Clip::Video, camera);
    project.clip(Timeline::Clip::Video, camera);
    project.clip(Timeline::Clip::Audio, camera);
    project.clip(Timeline::Clip::Audio, music);
    project.clip(Timeline::Clip::Overlay, music);
    const Features features = project.features();
    EXPECT_EQ(features.at("VIDEOFILES_COUNT"), "1");
    EXPECT_EQ(features.at("AUDIOFILES_COUNT"), "1");
}

TEST(StatisticsFeaturesTest, OverlaysTransitionsAndEffectsAreCounted) {
    Project project;
    Overlay::Preset title, callout, sticker, other;
    title.type = 1;
    callout.type = 2;
    sticker.type = 3;
    other.type = 7;
    for (const Overlay::Preset* preset : {&title, &title, &callout, &sticker, &other})
        project.clip(Timeline::Clip::Overlay).overlay = preset;
    // A preset on a clip that is not an overlay counts nothing.
    project.clip(Timeline::Clip::Video).overlay = &title;

    Transition::Object fade;
    Effect::Object blur, sepia;
    blur.tag = "blur";
    sepia.tag = "sepia";
    Timeline::Clip& first = project.clip(Timeline::Clip::Video);
    first.transition = &fade;
    first.effects = {&blur, &blur, &sepia};
    project.clip(Timeline::Clip::Video).effects = {&blur};

    const Features features = project.features();
    EXPECT_EQ(features.at("TITLES_COUNT"), "2");
    EXPECT_EQ(features.at("CALLOUTS_COUNT"), "1");
    EXPECT_EQ(features.at("STICKERS_COUNT"), "1");
    EXPECT_EQ(features.at("TRANSITIONS_COUNT"), "1");
    EXPECT_EQ(features.at("EFFECT_blur"), "3");
    EXPECT_EQ(features.at("EFFECT_sepia"), "1");
}

TEST(StatisticsFeaturesTest, SpeedFlagsFollowTheRatioOfSourceToTiming) {
    struct Case {
        const char* name;
        std::vector<std::pair<long long, long long>> clips;  // source, timing
        const char* speed;
        const char* slow;
    };
    const Case cases[] = {
        {"same pace", {{1000, 1000}}, "NO", "NO"},
        {"faster", {{2000, 1000}}, "YES", "NO"},
        {"slower", {{500, 1000}}, "NO", "YES"},
        {"both", {{2000, 1000}, {500, 1000}}, "YES", "YES"},
    };
    for (const Case& c : cases) {
        Project project;
        for (const auto& [source, timing] : c.clips)
            project.clip(Timeline::Clip::Video, nullptr, source, timing);
        const Features features = project.features();
        EXPECT_EQ(features.at("SPEED"), c.speed) << c.name;
        EXPECT_EQ(features.at("SLOW_MOTION"), c.slow) << c.name;
    }
}

TEST(StatisticsFeaturesTest, AnimationStabilizationAndSamplesAreFlagged) {
    Project project;
    Envelope::Transformation still, moving;
    moving.addKeyValue(Envelope::Transformation::Key());
    Stabilization::Object stabilization;
    project.clip(Timeline::Clip::Video).moveEnvelope = &still;
    EXPECT_EQ(project.features().at("ANIMATION_ADDED"), "NO");
    project.clip(Timeline::Clip::Video).moveEnvelope = &moving;
    project.clip(Timeline::Clip::Video).stabilization = &stabilization;
    project.clip(Timeline::Clip::Video, project.file("/s/sky.jpg"));
    project.clip(Timeline::Clip::Audio, project.file("/s/own.mp3"));

    const Features features = project.features({{"/s/sky.jpg", 3}, {"/s/rain.wav", 0}});
    EXPECT_EQ(features.at("ANIMATION_ADDED"), "YES");
    EXPECT_EQ(features.at("STABILIZE"), "YES");
    EXPECT_EQ(features.at("SAMPLE_BACKGROUND_ADDED"), "YES");
    for (const char* key : {"SAMPLE_SOUNDS_ADDED", "SAMPLE_MUSIC_ADDED", "SAMPLE_VIDEO_ADDED"})
        EXPECT_EQ(features.at(key), "NO") << key;
}

TEST(StatisticsFillersTest, LanguageOnlyWithItsFunctionAndCountryAlways) {
    std::map<std::string, std::string> parameters{{"APP_LANGUAGE", "old"}};
    Korvel::Tracking::Fillers::AppLanguageFiller().appendParams(parameters);
    EXPECT_EQ(parameters, (std::map<std::string, std::string>{{"APP_LANGUAGE", "old"}}));
    Korvel::Tracking::Fillers::AppLanguageFiller([] { return std::string("de_DE"); }).appendParams(parameters);
    EXPECT_EQ(parameters.at("APP_LANGUAGE"), "de_DE");
    Korvel::Tracking::Fillers::CountryNameFiller().appendParams(parameters);
    EXPECT_EQ(parameters.count("COUNTRY_NAME"), 1u);
}

TEST(StatisticsFormatTest, FileNamesLeaveTextsThatGoOut) {
    const std::pair<const char*, const char*> cases[] = {
        {"Cannot open /home/me/a b.mp4 now", "Cannot open <file> <file> now"},
        {"Encoder failed: Invalid argument.", "Encoder failed: Invalid argument."},
        {"Cannot write \"holiday.MOV\".", "Cannot write \"<file>\"."},
        {"Disk C:\\Users\\me full", "Disk <file> full"},
        {"Rate 1.5 is too high", "Rate 1.5 is too high"},
        {"See ~/videos", "See <file>"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Statistics::Format::withoutFileNames(text), expected) << text;
}

}  // namespace
