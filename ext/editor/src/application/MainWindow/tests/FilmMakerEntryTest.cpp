// The film maker from the main window: it starts on an emptied project,
// its buttons are tagged for usage events, and the window publishes how it
// ended.
#include "MainWindowFixture.h"

#include <FilmMaker/ExportPage.h>
#include <FilmMaker/FilmMaker.h>

#include <interface/AppEvents/Messages.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/Messages.h>

#include <EventLoop.h>

#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QToolButton>

#include <functional>
#include <string>
#include <vector>

namespace MainWindowTests {
namespace {

class Heard : public PubSub::Subscriber<AppEvents::AppEventNotification>,
              public PubSub::Subscriber<Statistics::WidgetInteractionNotification> {
public:
    Heard() : PubSub::Agent("Heard") {
        PubSub::Subscriber<AppEvents::AppEventNotification>::subscribe(AppEvents::globalObject());
        PubSub::Subscriber<Statistics::WidgetInteractionNotification>::subscribe(Statistics::globalObject());
    }
    void notify(const AppEvents::AppEventNotification& message) override {
        if (message.event >= AppEvents::FilmMakerStarted && message.event <= AppEvents::FilmMakerDone)
            events.push_back(message.event);
    }
    void notify(const Statistics::WidgetInteractionNotification& message) override { clicks.push_back(message.eventName); }
    std::vector<AppEvents::Event> events;
    std::vector<std::string> clicks;
};

struct Ending {
    const char* name;
    std::function<void(FilmMaker::FilmMaker&)> act;
    AppEvents::Event published;
    std::vector<std::string> clicks;
};

class FilmMakerEntryTest : public MainWindowFixture, public testing::WithParamInterface<Ending> {};

TEST_P(FilmMakerEntryTest, TheFilmMakerRunsOnAnEmptiedProjectAndHowItEndedIsPublished) {
    const Ending& ending = GetParam();
    addClip(clip(1));
    ASSERT_EQ(clipCount(), 2) << "a video clip and its sound";
    Heard heard;
    int clipsWhileShown = -1;
    bool shown = false;
    whenModal<FilmMaker::FilmMaker>([&](FilmMaker::FilmMaker& dialog) {
        shown = true;
        clipsWhileShown = clipCount();
        ending.act(dialog);
    });
    child<QAction>("actionFilmMaker")->trigger();
    TestSupport::settle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(clipsWhileShown, 0) << "the project is emptied first";
    EXPECT_EQ(heard.events, (std::vector<AppEvents::Event>{AppEvents::FilmMakerStarted, ending.published}));
    EXPECT_EQ(heard.clicks, ending.clicks);
    EXPECT_EQ(clipCount(), 0);
}

const Ending endings[] = {
    {"Closed", [](FilmMaker::FilmMaker& d) { d.reject(); }, AppEvents::FilmMakerCancelled, {}},
    {"AdvancedEditing",
     [](FilmMaker::FilmMaker& d) { QTest::mouseClick(d.exportPage()->form().editButton, Qt::LeftButton); },
     AppEvents::FilmMakerDone,
     {"WU_ADVANCED_EDIT"}},
};

INSTANTIATE_TEST_SUITE_P(Endings, FilmMakerEntryTest, testing::ValuesIn(endings),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MainWindowTests
