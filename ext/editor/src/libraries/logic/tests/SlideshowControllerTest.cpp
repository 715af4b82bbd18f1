// The slideshow controller over the real media controller: files added in
// bulk, the progress window and its cancel, the derived durations and the
// limits of the timings, broken files and the slide previews.
#include "SlideshowTestSupport.h"

#include <interface/Media/File.h>
#include <interface/Types/Image.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace SlideshowTests;

// Every slideshow change published, with the slides it lists.
class Changes : public PubSub::Subscriber<Message::Types::Changed<Slideshow::Object>> {
public:
    Changes() : PubSub::Agent("Changes") { subscribeAll(typeid(Slideshow::Object).name()); }
    void notify(const Message::Types::Changed<Slideshow::Object>& message) override {
        slideCounts.push_back(message.object->slides.size());
    }
    std::vector<std::size_t> slideCounts;
};

class SlideshowControllerTest : public testing::Test {
protected:
    std::vector<std::string> photos(int count) {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i)
            paths.push_back(photo(32 + i, 24, "blue"));
        return paths;
    }
    bool slidesAre(std::size_t count) {
        return TestSupport::pumpUntil([&] { return client.object()->slides.size() == count && client.settled(); });
    }

    Stack stack;
    Client client;
    Changes changes;
};

TEST_F(SlideshowControllerTest, FiveFilesComeWithoutProgressSixShowItFromOneToSix) {
    ASSERT_NE(client.object(), nullptr);
    client.addSlides(photos(5));
    ASSERT_TRUE(slidesAre(5));
    EXPECT_TRUE(stack.progress.shown.empty());
    EXPECT_EQ(changes.slideCounts.front(), 5u) << "one change for the whole drop";

    client.addSlides(photos(6), 0);
    ASSERT_TRUE(slidesAre(11));
    ASSERT_FALSE(stack.progress.shown.empty());
    EXPECT_EQ(stack.progress.shown.front().title, "Slide adding");
    std::vector<int> passed;
    QString firstLabel;
    for (const auto& shown : stack.progress.shown) {
        if (firstLabel.isEmpty())
            firstLabel = shown.label;
        if (passed.empty() || passed.back() != shown.passed)
            passed.push_back(shown.passed);
        EXPECT_EQ(shown.total, 6);
    }
    EXPECT_EQ(firstLabel, "Adding file 1 of 6. Please Wait.");
    EXPECT_EQ(passed, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(stack.progress.held().empty()) << "the window goes with the run";
    // Dropped at the front in their order.
    EXPECT_EQ(QString(*client.object()->slides[0]->name), "slide_blue_32x24.png");
    EXPECT_EQ(QString(*client.object()->slides[5]->name), "slide_blue_37x24.png");
    EXPECT_EQ(client.object()->slideshowDuration, 11 * 4000);
}

TEST_F(SlideshowControllerTest, CancellingAfterTheThirdOfTenLeavesTheSlideshowAsItWas) {
    client.addSlides(photos(2));
    client.addAudios({silence(3000)});
    ASSERT_TRUE(slidesAre(2));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return client.settled() && client.object()->audios.size() == 1; }));
    const auto slidesBefore = client.object()->slides;
    const auto audiosBefore = client.object()->audios;
    const long long audioTotal = client.object()->audioTotalDuration;
    EXPECT_EQ(audioTotal, 3000);

    struct Row {
        const char* what;
        std::function<void()> add;
    };
    const std::vector<Row> rows = {
        {"slides", [&] { client.addSlides(photos(10)); }},
        {"audios", [&] { client.addAudios(std::vector<std::string>(10, silence(1000))); }},
    };
    for (const Row& row : rows) {
        changes.slideCounts.clear();
        stack.progress.onChange = [&](const Report::Progress* progress) {
            if (progress->passed == 3)
                stack.progress.cancel(progress);
        };
        row.add();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return !stack.progress.shown.empty() && stack.progress.held().empty(); }))
            << row.what;
        TestSupport::settle();
        stack.progress.onChange = nullptr;
        stack.progress.shown.clear();
        EXPECT_EQ(client.object()->slides, slidesBefore) << row.what;
        EXPECT_EQ(client.object()->audios, audiosBefore) << row.what;
        EXPECT_EQ(client.object()->audioTotalDuration, audioTotal) << row.what;
        EXPECT_EQ(client.object()->slideshowDuration, 2 * 4000) << row.what;
        for (std::size_t count : changes.slideCounts)
            EXPECT_EQ(count, 2u) << row.what << ": no change lists a slide of the cancelled drop";
    }
}

TEST_F(SlideshowControllerTest, FilesAskedForWhileARunProcessesEventsAreAddedAfterIt) {
    bool asked = false;
    stack.progress.onChange = [&](const Report::Progress* progress) {
        if (asked || progress->passed != 2)
            return;
        asked = true;
        client.addSlides({photo(99, 24, "red")});
        client.addAudios({silence(2000)});
    };
    client.addSlides(photos(6));
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        return client.object()->slides.size() == 7 && client.object()->audios.size() == 1 && client.settled();
    }));
    EXPECT_TRUE(asked);
    EXPECT_EQ(QString(*client.object()->slides.back()->name), "slide_red_99x24.png");
    EXPECT_EQ(client.object()->audioTotalDuration, 2000);
}

TEST_F(SlideshowControllerTest, TimingsAreKeptWithinTheirLimitsAndDurationsDerived) {
    client.addSlides({photo(40, 30, "green"), Korvel::Test::Fixture("text.mp4"), photo(41, 30, "green")});
    ASSERT_TRUE(slidesAre(3));
    EXPECT_TRUE(client.object()->slides[1]->isBroken) << "a file that does not open";
    EXPECT_FALSE(client.object()->slides[0]->isBroken);
    EXPECT_EQ(client.object()->slideshowDuration, 2 * 4000) << "a broken slide adds nothing";

    client.edit([](Slideshow::Object& copy) { copy.transitionPack = Transition::SimpleTransitions; });
    EXPECT_EQ(client.object()->slideshowDuration, 2 * 4000 + 1000);

    client.edit([](Slideshow::Object& copy) {
        copy.slideDefaultDuration = 5;
        copy.transitionMaxDuration = 3000;
        copy.slideMinDuration = -4;
    });
    EXPECT_EQ(client.object()->slideDefaultDuration, 10);
    EXPECT_EQ(client.object()->transitionMaxDuration, 10);
    EXPECT_EQ(client.object()->slideMinDuration, 10);
    EXPECT_EQ(client.object()->slideshowDuration, 2 * 10 + 5);

    client.edit([](Slideshow::Object& copy) {
        copy.slideDefaultDuration = 3000;
        copy.transitionMaxDuration = 5000;
    });
    EXPECT_EQ(client.object()->transitionMaxDuration, 2990);
}

TEST_F(SlideshowControllerTest, AnOpenedTrackTakesItsLengthAndKeepsItsRangeInside) {
    client.addAudios({silence(1800), Korvel::Test::Fixture("text.mp4")});
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return client.object()->audios.size() == 2 && client.settled(); }));
    const Slideshow::Audio* audio = client.object()->audios[0];
    EXPECT_EQ(audio->length, 1800);
    EXPECT_EQ(audio->endPosition, 1800);
    EXPECT_TRUE(client.object()->audios[1]->isBroken);
    EXPECT_EQ(client.object()->audioTotalDuration, 1800);

    client.editAudio(audio, [](Slideshow::Audio& copy) {
        copy.startPosition = -5;
        copy.endPosition = 999999;
    });
    EXPECT_EQ(audio->startPosition, 0);
    EXPECT_EQ(audio->endPosition, 1800);
    client.editAudio(audio, [](Slideshow::Audio& copy) {
        copy.startPosition = 500;
        copy.endPosition = 200;
    });
    EXPECT_EQ(audio->startPosition, 500);
    EXPECT_EQ(audio->endPosition, 500);
    EXPECT_EQ(client.object()->audioTotalDuration, 0) << "the total follows the track's range";
}

// The files that the media controller holds.
class FileCensus : public Media::View<Media::File> {
public:
    FileCensus() : PubSub::Agent("FileCensus") {}
    std::set<const Media::File*> held() { return enumerateAll(); }
};

TEST_F(SlideshowControllerTest, ASlideThatLeavesGivesBackItsFileAndRemovingTheObjectGivesBackAll) {
    auto second = std::make_unique<Client>();
    client.addSlides(photos(3));
    client.addAudios({silence(1000)});
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return client.object()->audios.size() == 1 && slidesAre(3); }));
    FileCensus census;
    const Slideshow::Slide* slide = client.object()->slides[1];
    const Media::File* file = slide->file;
    ASSERT_EQ(census.held().count(file), 1u);
    client.edit([&](Slideshow::Object& copy) { copy.removeSlide(slide); });
    EXPECT_EQ(client.object()->slides.size(), 2u);
    EXPECT_EQ(client.object()->slideshowDuration, 2 * 4000);
    EXPECT_EQ(census.held().count(file), 0u);

    std::vector<const Media::File*> files;
    for (const Slideshow::Slide* left : client.object()->slides)
        files.push_back(left->file);
    files.push_back(client.object()->audios.front()->file);
    second.reset();
    for (const Media::File* left : files)
        EXPECT_EQ(census.held().count(left), 0u) << "removing a slideshow ends every engine";
}

}  // namespace
