#include "RecordChannel.h"
#include "RecordChecks.h"

#include <interface/Autotest/Object.h>
#include <interface/Film/Object.h>
#include <interface/FilmStrip/Object.h>
#include <interface/Media/File.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Slideshow/Audio.h>
#include <interface/Slideshow/Object.h>
#include <interface/Slideshow/Slide.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include <QtGui/QImage>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Records::keysOf;

TEST(SlideshowPartsTest, DefaultsAndKeys) {
    const Slideshow::Slide slide;
    EXPECT_TRUE(slide.name == nullptr && slide.file == nullptr && slide.preview == nullptr);
    EXPECT_EQ(slide.angle, 0);
    EXPECT_EQ(slide.duration, 0);
    EXPECT_FALSE(slide.isBroken);
    const Slideshow::Audio audio;
    EXPECT_EQ(audio.volume, 100);
    EXPECT_EQ(audio.length, 0);

    struct Row {
        const Serialize::ISerializable& object;
        std::vector<std::string> keys;
    };
    const Row rows[] = {
        {slide, {"BodyStart Slideshow::Slide", "Name name", "Name file", "Name preview", "Name angle",
                 "Name duration", "Name isBroken"}},
        {audio, {"BodyStart Slideshow::Audio", "Name name", "Name file", "Name startPosition", "Name endPosition",
                 "Name isBroken"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(keysOf(row.object), row.keys);
        EXPECT_EQ(keysOf(row.object, true), row.keys);
        std::unique_ptr<Serialize::ISerializable> made(
            Serialize::ObjectFactory().CreateObject(row.object.GetNameInArchive().c_str()));
        EXPECT_EQ(made->GetNameInArchive(), row.object.GetNameInArchive());
    }
}

class SlideshowPartsRoundTrip : public ::testing::Test {
protected:
    SlideshowPartsRoundTrip() {
        QImage pixels(4, 3, QImage::Format_ARGB32);
        pixels.fill(qRgba(1, 2, 3, 255));
        slide.name = &name;
        slide.file = &file;
        slide.preview = &preview;
        slide.angle = 270;
        slide.duration = 3500;
        slide.isBroken = true;
        preview = Types::Image(pixels);
        audio.name = &name;
        audio.length = 90'000;
        audio.startPosition = 1000;
        audio.endPosition = 61'000;
        audio.volume = 40;
    }

    const Types::String name{QStringLiteral("beach.jpg")};
    Media::File file;
    Types::Image preview;
    Slideshow::Slide slide;
    Slideshow::Audio audio;
};

TEST_F(SlideshowPartsRoundTrip, ArchivedFieldsComeBack) {
    RecordChecks::expectValueOperations(slide);
    RecordChecks::expectValueOperations(audio);

    Records::XmlChannel channel;
    auto readAudio = channel.roundTrip(audio);
    ASSERT_NE(readAudio, nullptr);
    EXPECT_EQ(*readAudio, audio);
    EXPECT_EQ(readAudio->length, 0) << "not archived";
    EXPECT_EQ(readAudio->volume, 100) << "not archived";

    slide.file = nullptr;
    auto readSlide = channel.roundTrip(slide);
    ASSERT_NE(readSlide, nullptr);
    EXPECT_NE(readSlide->name, slide.name);
    EXPECT_EQ(*readSlide, slide);
    EXPECT_NE(*readSlide, Slideshow::Slide());
}

TEST(FilmObjectTest, Defaults) {
    const Film::Object film;
    EXPECT_EQ(film.expectedDuration, Film::Object::MIN_DURATION);
    EXPECT_EQ(Film::Object::MIN_DURATION, 5000);
    EXPECT_FALSE(film.fitDurationToAudio);
    EXPECT_EQ(film.audioBalance, 0);
    EXPECT_TRUE(film.timelineBindings.empty() && film.clipBindings.empty() && film.clip2strip.empty());
    EXPECT_EQ(film.GetNameInArchive(), "Film::Object");
}

TEST(FilmObjectTest, KeysPutTheBalanceBeforeTheFlag) {
    const std::vector<std::string> keys = {"BodyStart Film::Object", "Name timelineBindings", "Name clipBindings",
                                           "Name clip2strip",        "Name expectedDuration", "Name audioBalance",
                                           "Name fitDurationToAudio"};
    EXPECT_EQ(keysOf(Film::Object()), keys);
    EXPECT_EQ(keysOf(Film::Object(), true), keys);
}

TEST(FilmObjectTest, ReadsBackItsValuesAndCopies) {
    Timeline::Object imported, analysed;
    Timeline::Clip master, slave;
    FilmStrip::Object strip;
    Film::Object film;
    film.timelineBindings = {{&imported, &analysed}};
    film.clipBindings = {{&slave, &master}, {&master, nullptr}};
    film.clip2strip = {{&master, &strip}};
    film.expectedDuration = 12'000;
    film.fitDurationToAudio = true;
    film.audioBalance = -40;
    RecordChecks::expectValueOperations(film);

    Records::XmlChannel channel;
    auto read = channel.roundTrip(film);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->expectedDuration, 12'000);
    EXPECT_TRUE(read->fitDurationToAudio);
    EXPECT_EQ(read->audioBalance, -40);
    ASSERT_EQ(read->clipBindings.size(), 2u);
    ASSERT_EQ(read->clip2strip.size(), 1u);
    const Timeline::Clip* readMaster = read->clip2strip.begin()->first;
    EXPECT_EQ(read->clipBindings.at(readMaster), nullptr);

    // The reader hands the whole graph to its caller.
    std::set<const Serialize::ISerializable*> parts;
    auto keep = [&parts](const Serialize::ISerializable* part) { parts.insert(part); };
    for (const auto& [from, to] : read->timelineBindings) {
        keep(from);
        keep(to);
    }
    for (const auto& [from, to] : read->clipBindings) {
        keep(from);
        keep(to);
    }
    for (const auto& [clip, filmStrip] : read->clip2strip) {
        keep(clip);
        keep(filmStrip);
    }
    parts.erase(nullptr);
    for (const Serialize::ISerializable* part : parts)
        delete part;
}

TEST(SlideshowObjectTest, DefaultsAndKeys) {
    const Slideshow::Object show;
    EXPECT_TRUE(show.slides.empty() && show.audios.empty());
    EXPECT_EQ(show.slideDefaultDuration, 4000);
    EXPECT_EQ(show.slideMinDuration, 2000);
    EXPECT_EQ(show.transitionMaxDuration, 2000);
    EXPECT_EQ(show.slideshowDuration, 0);
    EXPECT_EQ(show.audioTotalDuration, 0);
    EXPECT_EQ(show.transitionPack, Transition::NoTransition);
    EXPECT_TRUE(show.adjustSlidesToBeats);
    const std::vector<std::string> keys = {
        "BodyStart Slideshow::Object", "Name slides",          "Name audios",
        "Name slideDefaultDuration",   "Name slideMinDuration", "Name transitionMaxDuration",
        "Name transitionPack",         "Name adjustSlidesToBeats"};
    EXPECT_EQ(keysOf(show), keys);
    EXPECT_EQ(keysOf(show, true), keys);
}

class SlideshowObjectFixture : public ::testing::Test {
protected:
    SlideshowObjectFixture() {
        show.slides = {&first, &second, &first};
        show.audios = {&music};
        show.slideDefaultDuration = 3000;
        show.slideMinDuration = 500;
        show.transitionMaxDuration = 1500;
        show.slideshowDuration = 9750;
        show.audioTotalDuration = 60'000;
        show.transitionPack = Transition::GeometricTransitions;
        show.adjustSlidesToBeats = false;
    }

    Slideshow::Slide first, second;
    Slideshow::Audio music;
    Slideshow::Object show;
};

TEST_F(SlideshowObjectFixture, CopiesShareTheItemsAndMovesTakeTheLists) {
    RecordChecks::expectValueOperations(show);

    Slideshow::Object source(show);
    Slideshow::Object moved(std::move(source));
    EXPECT_TRUE(source.slides.empty() && source.audios.empty());
    EXPECT_EQ(source.slideshowDuration, 9750) << "the other fields are copied";
    EXPECT_EQ(moved.slides, show.slides);

    Slideshow::Object target;
    const Serialize::ObjectId id = target.GetObjectId();
    target = std::move(moved);
    EXPECT_EQ(target.GetObjectId(), id);
    EXPECT_TRUE(moved.slides.empty() && moved.audios.empty());
    EXPECT_EQ(target, show);
}

TEST_F(SlideshowObjectFixture, RemovingAnItemErasesEveryOccurrence) {
    Slideshow::Object edited(show);
    Slideshow::Object& result = edited.removeSlide(&first).removeAudio(&music);
    EXPECT_EQ(&result, &edited);
    EXPECT_EQ(edited.slides, (std::deque<const Slideshow::Slide*>{&second}));
    EXPECT_TRUE(edited.audios.empty());

    Slideshow::Object untouched(show);
    untouched.removeSlide(nullptr);
    EXPECT_EQ(untouched.slides, show.slides);
}

TEST_F(SlideshowObjectFixture, ReadsBackListsInOrderWithoutTheDerivedLengths) {
    Records::XmlChannel channel;
    auto read = channel.roundTrip(show);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->slides.size(), 3u);
    ASSERT_EQ(read->audios.size(), 1u);
    EXPECT_EQ(read->slides[0], read->slides[2]) << "one slide listed twice stays one object";
    EXPECT_NE(read->slides[0], read->slides[1]);
    EXPECT_EQ(read->slideDefaultDuration, 3000);
    EXPECT_EQ(read->slideMinDuration, 500);
    EXPECT_EQ(read->transitionMaxDuration, 1500);
    EXPECT_EQ(read->transitionPack, Transition::GeometricTransitions);
    EXPECT_FALSE(read->adjustSlidesToBeats);
    EXPECT_EQ(read->slideshowDuration, 0) << "not archived";
    EXPECT_EQ(read->audioTotalDuration, 0) << "not archived";
    delete read->slides[0];
    delete read->slides[1];
    delete read->audios[0];
}

TEST(AutotestObjectTest, ArchivesKeepOnlyTheElementAndDumpsListTheFields) {
    const Types::String project(QStringLiteral("in.kvp")), file(QStringLiteral("a.mp4"));
    Autotest::Object test;
    EXPECT_EQ(test.testType, Autotest::TestType::ExportTimeMeasure);
    EXPECT_EQ(test.currentAction, Autotest::ActionType::ExitEditor);
    EXPECT_EQ(test.frameCount, 3);
    EXPECT_TRUE(test.inputProject == nullptr && test.outputFile == nullptr && test.preset == nullptr &&
                test.saveCheckPath == nullptr && test.inputFiles.empty());

    EXPECT_EQ(keysOf(test), std::vector<std::string>{"BodyStart Autotest::Object"});
    EXPECT_EQ(keysOf(test, true),
              (std::vector<std::string>{"BodyStart Autotest::Object", "Name testType", "Name currentAction",
                                        "Name inputProject", "Name outputFile", "Name projectWidth",
                                        "Name projectHeight", "Name frameRateN", "Name frameRateD",
                                        "Name sampleRate", "Name resizeMode", "Name preset", "Name saveCheckPath",
                                        "Name frameCount", "Name inputFiles"}));

    test.testType = Autotest::TestType::OpenFiles;
    test.currentAction = Autotest::ActionType::OpenFiles;
    test.inputProject = &project;
    test.projectWidth = 1920;
    test.resizeMode = Media::Video::Crop;
    test.quality = Export::Best;
    test.frameCount = 7;
    test.inputFiles = {&file, &file};
    Records::XmlChannel channel;
    auto read = channel.roundTrip(test);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->testType, Autotest::TestType::ExportTimeMeasure);
    EXPECT_EQ(read->currentAction, Autotest::ActionType::ExitEditor);
    EXPECT_EQ(read->inputProject, nullptr);
    EXPECT_EQ(read->projectWidth, 0);
    EXPECT_EQ(read->resizeMode, Media::Video::Letterbox);
    EXPECT_EQ(read->quality, Export::Good);
    EXPECT_EQ(read->frameCount, 3);
    EXPECT_TRUE(read->inputFiles.empty());
}

}  // namespace
