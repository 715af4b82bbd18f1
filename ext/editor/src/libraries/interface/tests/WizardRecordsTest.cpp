#include "RecordChannel.h"
#include "RecordChecks.h"

#include <interface/Film/Object.h>
#include <interface/FilmStrip/Object.h>
#include <interface/Media/File.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Slideshow/Audio.h>
#include <interface/Slideshow/Slide.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <set>

#include <QtGui/QImage>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> keysOf(const Serialize::ISerializable& object, Records::Walk walk) {
    std::vector<std::string> found;
    for (const std::string& line : Records::lines(object, walk))
        if (line.rfind("Name ", 0) == 0 || line.rfind("BodyStart ", 0) == 0)
            found.push_back(line);
    return found;
}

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
        EXPECT_EQ(keysOf(row.object, Records::Walk::Writing), row.keys);
        EXPECT_EQ(keysOf(row.object, Records::Walk::Logging), row.keys);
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
        preview = Types::Image(QPixmap::fromImage(pixels));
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

    RecordChecks::XmlChannel channel;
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
    for (Records::Walk walk : {Records::Walk::Writing, Records::Walk::Logging}) {
        std::vector<std::string> found;
        for (const std::string& line : Records::lines(Film::Object(), walk))
            if (line.rfind("Name ", 0) == 0 || line.rfind("BodyStart ", 0) == 0)
                found.push_back(line);
        EXPECT_EQ(found, keys);
    }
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

}  // namespace
