#include "StatisticsSupport.h"

#include <logic/Statistics/Controller.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Media/Video.h>
#include <interface/Slideshow/Messages.h>
#include <interface/Slideshow/Object.h>
#include <interface/Slideshow/Slide.h>
#include <interface/Stabilization/Messages.h>
#include <interface/Stabilization/Object.h>
#include <interface/State/ExportState.h>
#include <interface/State/LoadState.h>
#include <interface/State/Messages.h>
#include <interface/State/NewProject.h>
#include <interface/Statistics/AppliedNotifications.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace StatisticsTest;
using Parameters = std::map<std::string, std::string>;

struct Row {
    const char* name;
    std::function<void()> action;
    // Empty: the action sends no event.
    std::vector<Event> expected;
};

std::string printed(const std::vector<Event>& events) {
    std::string text;
    for (const Event& event : events) {
        text += event.name + " {";
        for (const auto& [key, value] : event.parameters)
            text += key + "=" + value + "; ";
        text += "}\n";
    }
    return text;
}

void expectRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        Bench bench;
        bench.consent(true);
        bench.start();
        row.action();
        bench.stop();
        const std::vector<Event> usage = bench.usage();
        EXPECT_EQ(printed(usage), printed(row.expected)) << row.name;
    }
}

Effect::MaskHighlight highlight(bool withFrame) {
    Effect::MaskHighlight mask;
    mask.method = 1;
    mask.opacity = 0.25;
    mask.smoothness = 0.5;
    if (withFrame) {
        mask.frames.emplace_back();
        mask.frames.back().shape = 0;
        mask.frames.emplace_back();
        mask.frames.back().shape = 1;
        mask.frames.back().outline = true;
    }
    return mask;
}

Effect::MaskConceal conceal(bool withFrame) {
    Effect::MaskConceal mask;
    mask.pixelSize = 0.05;
    if (withFrame) {
        mask.frames.emplace_back();
        mask.frames.back().method = 2;
        mask.frames.back().shape = 0;
        mask.frames.back().opacity = 0.75;
        mask.frames.back().smoothness = 0.001;
    }
    return mask;
}

TEST(StatisticsEventsTest, StatisticsMessagesBecomeTheirEvents) {
    using namespace Statistics;
    Media::Video video;
    video.width = 1280;
    video.height = 720;
    video.frameRateN = 25;
    video.frameRateD = 1;
    Media::Audio audio;
    audio.sampleRate = 48000;
    audio.channelLayout = 2;
    const auto itemType = [](int value) { return static_cast<CollectionItemType>(value); };
    const auto method = [](int value) { return static_cast<AddingMethod>(value); };
    const auto strategy = [](int value) { return static_cast<Transition::OverlapStrategy>(value); };
    const auto filmMaker = [](int type, int how) {
        return FileAddedInFilmMakerNotification(static_cast<FileType>(type), static_cast<FilmMakerAddingMethod>(how),
                                                QStringLiteral("Chill"), QStringLiteral("Waves"));
    };
    expectRows({
        {"tag", [] { publish(WidgetInteractionNotification("TRACK_HIDE_CLICK")); }, {{"TRACK_HIDE_CLICK", {}}}},
        {"slider", [] { publish(SliderUsedNotification("WU_DURATION_SLIDER_USED")); },
         {{"WU_DURATION_SLIDER_USED", {}}}},
        {"background from the menu",
         [&] { publish(CollectionItemAddedNotification(itemType(8), "Sky", method(1))); },
         {{"BACKGROUND_ADDED", {{"BACKGROUND_NAME", "Sky"}, {"ADDING_METHOD", "context_menu"}}}}},
        {"title onto the player",
         [&] { publish(CollectionItemAddedNotification(itemType(1), "Hello", method(2))); },
         {{"TITLE_ADDED", {{"TITLE_NAME", "Hello"}, {"ADDING_METHOD", "player_drag_and_drop"}}}}},
        {"unknown item type and method",
         [&] { publish(CollectionItemAddedNotification(itemType(42), "x", method(7))); },
         {{"_ADDED", {{"_NAME", "x"}, {"ADDING_METHOD", ""}}}}},
        {"sample music", [&] { publish(filmMaker(0, 1)); },
         {{"WU_SAMPLE_MUSIC_ADDED", {{"CATEGORY_NAME", "Chill"}, {"MUSIC_NAME", "Waves"}}}}},
        {"music window", [&] { publish(filmMaker(0, 2)); }, {{"WU_MUSIC_WINDOW_CLICKED", {}}}},
        {"music dropped", [&] { publish(filmMaker(0, 0)); }, {{"WU_MUSIC_DRAG_AND_DROP_ADDED_CLICKED", {}}}},
        {"files dropped", [&] { publish(filmMaker(1, 0)); }, {{"WU_FILES_DRAG_AND_DROP_ADDED_CLICKED", {}}}},
        {"unknown film maker file", [&] { publish(filmMaker(2, 0)); }, {}},
        {"tutorial", [] { publish(TutorialAchievedNotification("intro", 12, TutorialAchievedNotification::EscapeKey)); },
         {{"TUTORIAL_CLOSED", {{"NAME", "intro"}, {"DURATION", "12"}, {"TRIGGER", "esc"}}}}},
        {"tutorial, unknown trigger",
         [] { publish(TutorialAchievedNotification("intro", 0, TutorialAchievedNotification::Trigger(9))); },
         {{"TUTORIAL_CLOSED", {{"NAME", "intro"}, {"DURATION", "0"}, {"TRIGGER", ""}}}}},
        {"audio effect", [] { publish(AudioEffectAppliedNotification("echo")); },
         {{"AUDIO_EFFECTS_APPLIED", {{"PRESET_ID", "echo"}}}}},
        {"equalizer 15",
         [] { publish(AppliedNotification<Effect::AudioEqualizer::Preset>(Effect::AudioEqualizer::Preset(15))); },
         {{"EQUALIZER_APPLIED", {{"PRESET_ID", "Hip-hop"}}}}},
        {"equalizer 24",
         [] { publish(AppliedNotification<Effect::AudioEqualizer::Preset>(Effect::AudioEqualizer::Preset(24))); },
         {{"EQUALIZER_APPLIED", {{"PRESET_ID", ""}}}}},
        {"chroma key", [] { publish(AppliedNotification<Effect::ChromaKey>(Effect::ChromaKey())); },
         {{"CHROMAKEY_APPLIED",
           {{"PARAM_TOLERANCE", "80"}, {"PARAM_NOISE", "0"}, {"PARAM_EDGES", "1"}, {"PARAM_OPACITY", "10"}}}}},
        {"highlight, last frame", [] { publish(AppliedNotification<Effect::MaskHighlight>(highlight(true))); },
         {{"HIGHLIGHT_APPLIED", {{"PARAM_MASK", "circle"}, {"PARAM_MODE", "blur"}, {"PARAM_OPACITY", "0.25"},
                                 {"PARAM_SMOOTH_BORDER", "0.5"}, {"PARAM_OUTLINE", "YES"}}}}},
        {"highlight without frames", [] { publish(AppliedNotification<Effect::MaskHighlight>(highlight(false))); },
         {{"HIGHLIGHT_APPLIED", {{"PARAM_MASK", ""}, {"PARAM_MODE", "blur"}, {"PARAM_OPACITY", "0.25"},
                                 {"PARAM_SMOOTH_BORDER", "0.5"}, {"PARAM_OUTLINE", ""}}}}},
        {"conceal, last frame", [] { publish(AppliedNotification<Effect::MaskConceal>(conceal(true))); },
         {{"CONCEAL_APPLIED", {{"PARAM_MASK", "rectangle"}, {"PARAM_MODE", "pixelation"}, {"PARAM_OPACITY", "0.75"},
                               {"PARAM_SMOOTH_BORDER", "0.001"}, {"PARAM_PIXELATION_PERCENT", "0.05"},
                               {"PARAM_OUTLINE", "NO"}}}}},
        {"conceal without frames", [] { publish(AppliedNotification<Effect::MaskConceal>(conceal(false))); },
         {{"CONCEAL_APPLIED", {{"PARAM_MASK", ""}, {"PARAM_MODE", ""}, {"PARAM_OPACITY", ""},
                               {"PARAM_SMOOTH_BORDER", ""}, {"PARAM_PIXELATION_PERCENT", "0.05"},
                               {"PARAM_OUTLINE", ""}}}}},
        {"promotion", [] { publish(CollectionPromoButtonClicked("STORE")); }, {{"STORE_CLICKED", {}}}},
        {"acceleration off", [] { publish(IntelMediaTemporaryDisabled()); }, {{"IM_TEMPORARY_DISABLED", {}}}},
        {"transition 1500 ms", [&] { publish(TransitionInspectorDone(1500, true, strategy(1))); },
         {{"TRANSITION_SETTINGS_APPLIED",
           {{"TRANSITION_DURATION", "1.5"}, {"DURATION_ALLCLIPS", "YES"}, {"FILL_TYPE", "freeze_frame"}}}}},
        {"transition 2000 ms, unknown fill", [&] { publish(TransitionInspectorDone(2000, false, strategy(7))); },
         {{"TRANSITION_SETTINGS_APPLIED",
           {{"TRANSITION_DURATION", "2"}, {"DURATION_ALLCLIPS", "NO"}, {"FILL_TYPE", ""}}}}},
        {"advanced export", [&] { publish(ExportAdvancedApplied(&video, &audio, "h264", "aac")); },
         {{"EXPORT_ADVANCED_APPLIED",
           {{"VIDEO_CODEC", "h264"}, {"AUDIO_CODEC", "aac"}, {"RESOLUTION", "1280x720"}, {"FRAME_RATE", "25"},
            {"AUDIO_SAMPLERATE", "48000"}, {"AUDIO_CHANNELS", "stereo"}}}}},
        {"advanced export without formats", [] { publish(ExportAdvancedApplied(nullptr, nullptr, "vp9", "")); },
         {{"EXPORT_ADVANCED_APPLIED",
           {{"VIDEO_CODEC", "vp9"}, {"AUDIO_CODEC", ""}, {"RESOLUTION", ""}, {"FRAME_RATE", ""},
            {"AUDIO_SAMPLERATE", ""}, {"AUDIO_CHANNELS", ""}}}}},
        {"item download", [] { publish(ItemDownloadRequested("https://me:secret@cdn.example/m/a.mp3?key=1")); },
         {{"ITEM_DOWNLOAD_CLICKED", {{"PARAM_ITEM_URL", "https://cdn.example/m/a.mp3"}}}}},
        {"item download of a local file", [] { publish(ItemDownloadRequested("/home/me/a.mp3")); },
         {{"ITEM_DOWNLOAD_CLICKED", {{"PARAM_ITEM_URL", ""}}}}},
        {"category download", [] { publish(CategoryDownloadRequested("Music")); },
         {{"CATEGORY_DOWNLOAD_CLICKED", {{"PARAM_CATEGORY_NAME", "Music"}}}}},
    });
}

TEST(StatisticsEventsTest, ModelChangesBecomeTheirEvents) {
    Timeline::Object timeline;
    const Types::String clipPath(QStringLiteral("/home/me/holiday/clip.MOV"));
    const Types::String bare(QStringLiteral("/home/me/noextension"));
    const Types::String preset(QStringLiteral("Zoom in"));

    Media::Video fileVideo;
    fileVideo.width = 640;
    fileVideo.height = 360;
    Composition::Range fileRange;
    fileRange.to = 59999;
    Composition::Object fileComposition;
    fileComposition.range = &fileRange;
    fileComposition.video = &fileVideo;
    Media::File::Track::Video videoTrack;
    videoTrack.codecId = "h264";
    Media::File opened;
    opened.path = &clipPath;
    opened.format = "mov";
    opened.size = 1048575;
    opened.videoTracks = {&videoTrack};
    opened.composition = &fileComposition;
    Media::File failed;
    failed.path = &bare;
    failed.isFailed = true;

    Stabilization::Object stabilization;
    stabilization.optzoom = Stabilization::Object::Adaptive;
    Slideshow::Slide turned;
    turned.angle = 90;
    Slideshow::Slide plain;
    Slideshow::Object slideshow;
    slideshow.slides = {&plain, &turned};
    slideshow.transitionPack = Transition::Crossfades;
    slideshow.adjustSlidesToBeats = true;
    State::NewProject easy;
    easy.isDialogShown = true;
    easy.isEasyMode = true;
    State::NewProject notShown;

    expectRows({
        {"freeze frame", [&] { publish(Timeline::FreezeFrameRequest(&timeline)); }, {{"FREEZEFRAME_CLICKED", {}}}},
        {"split", [&] { publish(Timeline::SplitRequest(&timeline, {})); }, {{"SPLIT_CLICKED", {}}}},
        {"stabilization applied", [&] { publish(Timeline::ChangeStabilizationRequest(&timeline)); },
         {{"STABILIZATION_APPLIED", {}}}},
        {"stabilization started",
         [&] { publish(Stabilization::FileStabilizeRequest(&clipPath, &stabilization, -1, -1, 1000)); },
         {{"STABILIZATION_STARTED", {{"PARAM_ACCURACY", "15"}, {"PARAM_SHAKINESS", "5"}, {"PARAM_STEPSIZE", "6"},
                                     {"PARAM_SMOOTHING", "15"}, {"PARAM_OPTZOOM", "Adaptive"}}}}},
        {"pan and zoom", [&] {
             Timeline::PanZoomPresetSelectedNotification message(&timeline);
             message.preset = &preset;
             publish(message);
         },
         {{"PAN_AND_ZOOM_ADDED", {{"PRESET_ID", "Zoom in"}}}}},
        {"slideshow without audio", [&] { publish(Slideshow::DoneNotification(&slideshow)); },
         {{"SLIDESHOW_DONE", {{"PHOTO_COUNT", "2"}, {"ROTATE", "YES"}, {"TRANSITION_STYLE", "Crossfades"},
                              {"AUDIO_COUNT", "0"}, {"BEAT_DETECTION", "0"}}}}},
        {"new project in easy mode", [&] { publish(State::NewProjectDoneNotification(&easy)); },
         {{"NEW_PROJECT_EASY_MODE", {}}}},
        {"new project without the dialog", [&] { publish(State::NewProjectDoneNotification(&notShown)); }, {}},
        {"file opened", [&] { publish(Timeline::UserFileAnalyzedNotification(&opened)); },
         {{"FILE_OPENED", {{"INPUT_FORMAT", "mov"}, {"INPUT_VIDEO_CODEC", "h264"}, {"INPUT_AUDIO_CODEC", ""},
                           {"INPUT_VIDEO_TRACK_COUNT", "1"}, {"INPUT_AUDIO_TRACK_COUNT", "0"},
                           {"FILE_EXTENSION", "MOV"}, {"DURATION", "59"}, {"SIZE", "0"},
                           {"FILE_WIDTH_HEIGHT", "640x360"}}}}},
        {"file failed", [&] { publish(Timeline::UserFileAnalyzedNotification(&failed)); },
         {{"FILE_FAILED", {{"FILE_EXTENSION", ""}, {"REASON", ""}}}}},
    });
}

// The export state goes through its stages as the export window sets them.
TEST(StatisticsEventsTest, ExportStagesGiveStartAndOneEnd) {
    Owner<State::ExportState<Timeline::Object>> owner;
    State::ExportState<Timeline::Object> state;
    const auto stage = [&](std::function<void(State::ExportState<Timeline::Object>&)> edit) {
        auto chain = owner.edit(&state);
        edit(*chain);
    };
    expectRows({
        {"failed export", [&] {
             state = State::ExportState<Timeline::Object>();
             owner.own(&state);
             stage([](auto& s) {
                 s.presetId = "web";
                 s.formatId = "mp4";
                 s.videoCodecId = "h264";
                 s.audioCodecId = "aac";
                 s.outputVideo.width = 1920;
                 s.outputVideo.height = 1080;
                 s.outputVideo.resizeMode = Media::Video::Crop;
                 s.estimatedSize = 1048576;
                 s.quality = Export::Quality(1);
             });
             stage([](auto& s) { s.isStarted = true; });
             stage([](auto& s) { s.progress = 0.5; });
             stage([](auto& s) {
                 s.isFinished = true;
                 s.isFailed = true;
                 s.errorMessage = "Cannot write \"/home/me/out.mp4\": disk full.";
             });
             owner.drop(&state);
         },
         {{"EXPORT_STARTED", {{"PRESET_ID", "web"}, {"OUTPUT_VIDEO_CODEC", "h264"}, {"OUTPUT_AUDIO_CODEC", "aac"},
                              {"OUTPUT_FORMAT", "mp4"}, {"WIDTH_HEIGHT", "1920x1080"}, {"ESTIMATED_SIZE", "1"},
                              {"QUALITY", "High"}, {"FRAMING", "Crop"}}},
          {"EXPORT_FAILED", {{"PRESET_ID", "web"}, {"OUTPUT_VIDEO_CODEC", "h264"}, {"OUTPUT_AUDIO_CODEC", "aac"},
                             {"OUTPUT_FORMAT", "mp4"}, {"REASON", "Cannot write \"<file>\": disk full."}}}}},
        {"cancelled export", [&] {
             state = State::ExportState<Timeline::Object>();
             owner.own(&state);
             stage([](auto& s) {
                 s.isStarted = true;
                 s.estimatedSize = 1048575;
                 s.quality = Export::Quality(5);
             });
             stage([](auto& s) {
                 s.isFinished = true;
                 s.isAborted = true;
                 s.elapsedTime = 42;
             });
             owner.drop(&state);
         },
         {{"EXPORT_STARTED", {{"PRESET_ID", ""}, {"OUTPUT_VIDEO_CODEC", ""}, {"OUTPUT_AUDIO_CODEC", ""},
                              {"OUTPUT_FORMAT", ""}, {"WIDTH_HEIGHT", "0x0"}, {"ESTIMATED_SIZE", "0"},
                              {"QUALITY", ""}, {"FRAMING", "Letterbox"}}},
          {"EXPORT_FINISHED", {{"ABORTED", "YES"}, {"EXPORT_TIME", "42"}}}}},
    });
}

TEST(StatisticsEventsTest, AFinishedLoadReportsTheOpenedProject) {
    Owner<State::LoadState<Timeline::Object>> owner;
    State::LoadState<Timeline::Object> state;
    const Types::String lost(QStringLiteral("/gone.mp4"));
    expectRows({
        {"loaded with lost files", [&] {
             state = State::LoadState<Timeline::Object>();
             owner.own(&state);
             {
                 auto chain = owner.edit(&state);
                 chain->isFinished = true;
                 chain->invalidPath2updatedPath[&lost] = nullptr;
             }
             owner.drop(&state);
         },
         {{"PROJECT_OPENED", {{"SUCCESS", "YES"}, {"LOST_FILES", "YES"}, {"ERROR_REASON", ""}}}}},
        {"failed", [&] {
             state = State::LoadState<Timeline::Object>();
             owner.own(&state);
             {
                 auto chain = owner.edit(&state);
                 chain->isFinished = true;
                 chain->isFailed = true;
             }
             owner.drop(&state);
         },
         {{"PROJECT_OPENED", {{"SUCCESS", "NO"}, {"LOST_FILES", "NO"}, {"ERROR_REASON", ""}}}}},
    });
}

}  // namespace
