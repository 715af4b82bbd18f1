// The film maker's chain end to end over the editor's real controllers:
// clips, a picture and music added by request become a film on the preview
// timeline, which plays through its composition and exports with its cuts
// on the beats of the music.
#include "ExportTestSupport.h"
#include "FilmChainSupport.h"
#include "FilmTestSupport.h"
#include "ShakyClip.h"
#include "SmallPreset.h"

#include "FilmMaker/AbstractPage.h"

#include <logic/Film/Controller.h>
#include <logic/Film/FilmAnalyze.h>
#include <logic/Film/FilmCompose.h>
#include <logic/Film/FilmImport.h>
#include <logic/Film/FilmToTimeline.h>

#include <appshell/Application.h>

#include <interface/BeatDetection/Object.h>
#include <interface/Composition/Object.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace FilmTests;
using TestSupport::pumpUntil;

constexpr long long EXPORT_FRAME = 40;
constexpr long long CLICK_PERIOD = 500;
constexpr long long FILM_LENGTH = 12000;

bool near(const QColor& colour, unsigned rgb, int tolerance = 16) {
    const QColor expected = QColor::fromRgb(rgb);
    return std::abs(colour.red() - expected.red()) <= tolerance &&
           std::abs(colour.green() - expected.green()) <= tolerance &&
           std::abs(colour.blue() - expected.blue()) <= tolerance;
}

std::string describe(const QColor& colour) {
    return colour.isValid() ? colour.name().toStdString() : std::string("no frame");
}

// Counts the Changed notifications of one timeline.
class Changes : public Timeline::View {
public:
    explicit Changes(const Timeline::Object* timeline) : PubSub::Agent("Changes") { timelineObserve(timeline); }
    void timelineChanged(const Timeline::Object*) override { ++count; }
    using Timeline::View::timelineChanged;
    int count = -1;  // observing reports the start as a change
};

// A page of the film maker that keeps the timeline the dialog hands it.
class TimelinePage : public FilmMaker::AbstractPage {
public:
    void setTimeline(const Timeline::Object* timeline) override { shown = timeline; }
    const Timeline::Object* shown = nullptr;
};

class FilmMakerChainTest : public testing::Test {
protected:
    FilmMakerChainTest() {
        // No outro: the file lasts as long as the film.
        Korvel::App::Application::instance().SetLookAndFeel(nullptr);
        resources.writePresets(SMALL_PRESET);
        presets = std::make_unique<Export::PresetProvider>();
        controller.setRoot(analyse.analyzed());
    }

    // The colour of a clip's source at `time` ms of it.
    unsigned sourceColour(const Timeline::Clip* clip, long long time) const {
        const std::string path = clip->file->path->toStdString();
        const auto cuts = cutsOf.find(path);
        if (cuts == cutsOf.end())
            return STILL_COLOUR;
        int index = 0;
        for (const long long cut : cuts->second)
            index += time >= cut ? 1 : 0;
        return colourOf(index);
    }
    const Timeline::Object* film() const { return toTimeline.preview(); }
    std::vector<const Timeline::Clip*> scenes() const { return track(film(), TrackTypes::MainVideo); }
    // Whether the preview mirrors the composed film and has its composition.
    bool mirrored() const {
        const auto composed = track(compose.composed(), TrackTypes::MainVideo);
        const auto shown = scenes();
        if (composed.empty() || composed.size() != shown.size() || !film()->composition)
            return false;
        // The timeline's owner stacks the levels of the main video track.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Timeline::ClipTiming& a = compose.composed()->clips.at(composed[i]);
            const Timeline::ClipTiming& b = film()->clips.at(shown[i]);
            if (a.timestamp != b.timestamp || a.duration != b.duration || a.sourcePosition != b.sourcePosition)
                return false;
        }
        return true;
    }

    ExportTests::Resources resources;
    std::unique_ptr<Export::PresetProvider> presets;
    Controllers controllers;
    Composition::Controller::VideoStreamProvider video{controllers.chain.controller};
    Composition::Controller::AudioStreamProvider audio{controllers.chain.controller};
    ProviderTests::Consumer<Media::Video, Korvel::Proc::IStreamVideo> consumer;
    Film::Controller controller;
    FilmImport import{controller.film()};
    FilmAnalyze analyse{import.timeline(), controller.film()};
    FilmCompose compose{analyse.analyzed(), controller.film()};
    FilmToTimeline toTimeline{compose.composed(), controller.film()};
    Adder adder{import.timeline()};
    Editor editor;
    std::map<std::string, std::vector<long long>> cutsOf;
};

TEST_F(FilmMakerChainTest, AddedMaterialBecomesAFilmThatPlaysAndExportsWithItsCutsOnTheBeats) {
    // Scenes off the grid of clicks (2320, 2320, 2360 and 2720, 2720 ms,
    // whole frames), so that only the adjustment puts the cuts on beats.
    const std::vector<long long> cutsA = {2320, 4640};
    const std::vector<long long> cutsB = {2720};
    cutsOf[colourCuts(7000, cutsA, true)] = cutsA;
    cutsOf[colourCuts(5440, cutsB)] = cutsB;
    for (const auto& entry : cutsOf)
        adder.video(entry.first);
    adder.video(still());
    adder.audio(clickTrack(20000, CLICK_PERIOD, 4));

    TimelinePage page;
    page.setTimeline(import.timeline());
    EXPECT_EQ(page.shown, import.timeline()) << "the pages take their timeline through the base";

    ASSERT_TRUE(pumpUntil([&] { return !analyse.analyzed()->clips.empty() && !analyse.inProcess(); }));
    const auto music = track(analyse.analyzed(), TrackTypes::MainAudio);
    ASSERT_EQ(music.size(), 1u);
    ASSERT_TRUE(music.front()->rhythm) << "the music has its beats";
    const std::map<long long, double> beats = music.front()->rhythm->beats;

    Changes compositions(compose.composed());
    editor.edit(controller.film(), [](Film::Object& f) { f.expectedDuration = FILM_LENGTH; });
    ASSERT_TRUE(pumpUntil([&] { return compositions.count > 0 && mirrored(); }));
    const long long length = film()->trackDuration(film()->trackTiming(TrackTypes::MainVideo));
    EXPECT_GT(length, 0);
    EXPECT_EQ(film()->trackDuration(film()->trackTiming(TrackTypes::MainAudio)), length) << "the music is cut";

    // Plays: the composition shows each scene's source at its midpoint.
    const auto* stream = CompositionTest::availableStream(consumer, film()->composition->video);
    ASSERT_TRUE(stream);
    for (const Timeline::Clip* scene : scenes()) {
        const Timeline::ClipTiming& t = film()->clips.at(scene);
        const long long middle = t.timestamp + t.duration / 2;
        if (middle < t.fadeInDuraion || t.timestamp + t.duration - middle < t.fadeOutDuraion)
            continue;  // within a fade
        const QColor shown = CompositionTest::colourAt(CompositionTest::frameAt(stream->impl, middle));
        const unsigned expected = sourceColour(scene, t.sourcePosition + t.duration / 2);
        EXPECT_TRUE(near(shown, expected)) << "at " << middle << " ms: " << describe(shown) << " for "
                                           << QColor::fromRgb(expected).name().toStdString();
    }
    consumer.remove(stream);

    // Exports.
    ASSERT_TRUE(ExportTests::selectPreset(*presets, "Test", "small"));
    const std::string path =
        resources.sandbox.makeFolder(QStringLiteral("out")).toStdString() + "/film.mp4";
    Export::Transcoder transcoder;
    Export::Transcoder::Data job;
    job.composition = film()->composition;
    job.outputFile = QString::fromStdString(path);
    job.presetProvider = presets.get();
    const ExportTests::ExportRun run = ExportTests::runExport(transcoder, job);
    ASSERT_TRUE(run.initialized) << run.message.toStdString();
    ASSERT_TRUE(run.stopped);
    ASSERT_FALSE(run.error);
    EXPECT_NEAR(StabilizationTests::probedDuration(path, ""), static_cast<double>(length) / 1000.0,
                static_cast<double>(EXPORT_FRAME) / 1000.0);

    // Each cut lies on a click of the music, and the export changes its
    // picture there.
    const auto shots = scenes();
    ASSERT_GE(shots.size(), 3u) << "cuts to check";
    for (std::size_t i = 0; i + 1 < shots.size(); ++i) {
        const Timeline::ClipTiming& t = film()->clips.at(shots[i]);
        const long long cut = t.timestamp + t.duration;
        bool onBeat = false;
        for (const auto& beat : beats)
            onBeat = onBeat || std::llabs(beat.first / 1000 - cut) <= EXPORT_FRAME;
        EXPECT_TRUE(onBeat) << "the cut at " << cut << " ms lies on no beat";
        const long long click = (cut + CLICK_PERIOD / 2) / CLICK_PERIOD * CLICK_PERIOD;
        EXPECT_LE(std::llabs(cut - click), EXPORT_FRAME) << "the cut at " << cut << " ms lies on no click";

        const Timeline::ClipTiming& next = film()->clips.at(shots[i + 1]);
        const QColor before = CompositionTest::colourAt(ExportTests::frameOfFile(path, (cut - 2 * EXPORT_FRAME) / 1000.0));
        const QColor after = CompositionTest::colourAt(ExportTests::frameOfFile(path, (cut + 2 * EXPORT_FRAME) / 1000.0));
        EXPECT_TRUE(near(before, sourceColour(shots[i], t.sourcePosition + t.duration - 2 * EXPORT_FRAME), 24))
            << "before the cut at " << cut << ": " << describe(before);
        EXPECT_TRUE(near(after, sourceColour(shots[i + 1], next.sourcePosition + 2 * EXPORT_FRAME), 24))
            << "after the cut at " << cut << ": " << describe(after);
    }
}

TEST_F(FilmMakerChainTest, AFilmFittedToMp3MusicShowsPicturesToTheMusicsEndAndPlaysIt) {
    // Clips of several lengths and shapes, one without sound, and a picture,
    // under 20 s of equal clicks in MP3: every scene's end moves back to the
    // earliest beat of its window, half the scene away.
    adder.video(colourCuts(2000, {}, true));
    adder.video(colourCuts(12000, {3000, 6000, 9000}, true));
    adder.video(colourCuts(4000, {2000}, false, 120, 160));
    adder.video(still());
    const std::string song = Korvel::Test::MakeWithFfmpeg(
        "film_fitted_clicks.mp3", {"-i", clickTrack(20000, CLICK_PERIOD, 1), "-c:a", "libmp3lame"});
    adder.audio(song);
    ASSERT_TRUE(pumpUntil([&] {
        std::set<const Media::File*> videos;
        for (const Timeline::Clip* scene : track(analyse.analyzed(), TrackTypes::MainVideo))
            videos.insert(scene->file);
        return videos.size() == 4 && track(analyse.analyzed(), TrackTypes::MainAudio).size() == 1 &&
               !analyse.inProcess();
    }));
    const auto music = track(analyse.analyzed(), TrackTypes::MainAudio);
    ASSERT_EQ(music.size(), 1u);
    ASSERT_TRUE(music.front()->rhythm && !music.front()->rhythm->beats.empty());
    const long long musicLength = analyse.analyzed()->trackDuration(analyse.analyzed()->trackTiming(TrackTypes::MainAudio));
    ASSERT_NEAR(musicLength, 20000, 100);

    Changes compositions(compose.composed());
    editor.edit(controller.film(), [](Film::Object& f) { f.fitDurationToAudio = true; });
    ASSERT_TRUE(pumpUntil([&] { return compositions.count > 0 && mirrored(); }));
    EXPECT_EQ(film()->trackDuration(film()->trackTiming(TrackTypes::MainVideo)), musicLength);
    EXPECT_EQ(film()->trackDuration(film()->trackTiming(TrackTypes::MainAudio)), musicLength);

    ASSERT_TRUE(ExportTests::selectPreset(*presets, "Test", "small"));
    const std::string path = resources.sandbox.makeFolder(QStringLiteral("out")).toStdString() + "/fitted.mp4";
    Export::Transcoder transcoder;
    Export::Transcoder::Data job;
    job.composition = film()->composition;
    job.outputFile = QString::fromStdString(path);
    job.presetProvider = presets.get();
    const ExportTests::ExportRun run = ExportTests::runExport(transcoder, job);
    ASSERT_TRUE(run.stopped);
    ASSERT_FALSE(run.error);
    EXPECT_NEAR(StabilizationTests::probedDuration(path, ""), static_cast<double>(musicLength) / 1000.0,
                2.0 * static_cast<double>(EXPORT_FRAME) / 1000.0);
    EXPECT_GT(ExportTests::meanVolume(path), ExportTests::meanVolume(song) - 6) << "the music is heard";
    // Pictures throughout, past the fade in and up to the fade out.
    for (long long ms = 1000; ms <= musicLength - 1000; ms += 500)
        EXPECT_GT(ExportTests::meanLuma(path, static_cast<double>(ms) / 1000.0), 20) << "black at " << ms << " ms";
}

}  // namespace
