#include "StatisticsSupport.h"

#include <logic/Statistics/Controller.h>

#include <interface/Statistics/Messages.h>

#include <appshell/Application.h>
#include <appshell/SessionRecord.h>
#include <settings/Settings.h>
#include <usagehub/ApplicationTrackerFactory.h>

#include <EventLoop.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace StatisticsTest;
using Korvel::App::Application;
using Korvel::Tracking::ApplicationTrackerFactory;

class StatisticsConsentTest : public testing::Test {
protected:
    ~StatisticsConsentTest() override { Application::instance().SetSessionRecord(nullptr); }

    // Two runs that crashed before this one left their markers, the older
    // one first.
    std::vector<std::string> crashTwice() {
        const QDir folder(runs.filePath(QStringLiteral("runs")));
        folder.mkpath(QStringLiteral("."));
        const std::vector<std::string> crashed = {"older-run", "newer-run"};
        for (int n = 0; n < 2; ++n) {
            QFile marker(folder.filePath(QString::fromStdString(crashed[n]) + ".run"));
            marker.open(QIODevice::WriteOnly);
            marker.setFileTime(QDateTime::currentDateTime().addSecs(n - 10), QFileDevice::FileModificationTime);
        }
        Application::instance().SetSessionRecord(std::make_shared<Korvel::App::SessionRecord>(folder.path()));
        return crashed;
    }

    QTemporaryDir runs;
    Bench bench;
};

TEST_F(StatisticsConsentTest, WithoutConsentNothingLeavesNotEvenTheExit) {
    crashTwice();
    bench.start();
    EXPECT_EQ(ApplicationTrackerFactory::GetApplicationTracker()->WrapperCount(), 0u);
    publish(Statistics::WidgetInteractionNotification("EXPORT_BUTTON"));
    Settings::setCheckForUpdates(!Settings::autoUpdate());
    TestSupport::settle();
    bench.stop();
    EXPECT_TRUE(bench.server.call([](TestHttpServer& s) { return s.requests(); }).isEmpty());
}

TEST_F(StatisticsConsentTest, ConsentSendsCrashedRunsThenTheStartAndEndsWithTheExit) {
    const std::vector<std::string> crashed = crashTwice();
    bench.consent(true);
    bench.start();
    EXPECT_EQ(ApplicationTrackerFactory::GetApplicationTracker()->WrapperCount(), 1u);
    publish(Statistics::WidgetInteractionNotification("EXPORT_BUTTON"));
    bench.stop();
    EXPECT_EQ(ApplicationTrackerFactory::GetApplicationTracker()->WrapperCount(), 0u);

    const std::vector<Event> events = bench.events();
    ASSERT_EQ(bench.names(), (std::vector<std::string>{"APP_FAILED", "APP_FAILED", "APP_EVERY_START", "EXPORT_BUTTON",
                                                       "APP_EXIT"}));
    for (int n = 0; n < 2; ++n) {
        const auto& parameters = events[n].parameters;
        EXPECT_EQ(parameters.at("SID"), crashed[n]);
        for (const char* key : {"EXCEPTION_TYPE", "EXCEPTION_MESSAGE", "EXCEPTION_STACKTRACE"})
            EXPECT_EQ(parameters.at(key), "") << key;
        // The fillers of the failure event.
        for (const char* key : {"OPENGL", "CPU_CORES", "OS", "APP_LANGUAGE"})
            EXPECT_EQ(parameters.count(key), 1u) << key;
    }
    EXPECT_EQ(events[2].parameters.count("OPENGL"), 1u);
    EXPECT_EQ(events[2].parameters.count("COUNTRY_NAME"), 0u);
}

TEST_F(StatisticsConsentTest, TheFirstRunSendsTheFirstStartWithItsFillers) {
    Application::instance().SetSessionRecord(
        std::make_shared<Korvel::App::SessionRecord>(runs.filePath(QStringLiteral("fresh"))));
    bench.consent(true);
    bench.start();
    bench.stop();
    const std::vector<Event> events = bench.events();
    ASSERT_EQ(bench.names(), (std::vector<std::string>{"APP_FIRST_START", "APP_EXIT"}));
    for (const char* key : {"APP_LANGUAGE", "CPU_CORES", "OS", "OPENGL", "COUNTRY_NAME"})
        EXPECT_EQ(events[0].parameters.count(key), 1u) << key;
    EXPECT_EQ(events[1].parameters.count("APP_LANGUAGE"), 1u);
}

TEST_F(StatisticsConsentTest, WithoutAnAddressNothingIsSent) {
    bench.sandbox.customize(QStringLiteral("TrackerAddress"), QString());
    bench.consent(true);
    bench.start();
    publish(Statistics::WidgetInteractionNotification("EXPORT_BUTTON"));
    bench.stop();
    EXPECT_TRUE(bench.server.call([](TestHttpServer& s) { return s.requests(); }).isEmpty());
}

// Consent given during a run counts from the next start.
TEST_F(StatisticsConsentTest, ConsentTakesEffectAtTheNextStart) {
    bench.start();
    bench.consent(true);
    publish(Statistics::WidgetInteractionNotification("EXPORT_BUTTON"));
    bench.stop();
    EXPECT_TRUE(bench.names().empty());
    bench.start();
    publish(Statistics::WidgetInteractionNotification("EXPORT_BUTTON"));
    bench.stop();
    EXPECT_EQ(bench.names(), (std::vector<std::string>{"APP_EVERY_START", "EXPORT_BUTTON", "APP_EXIT"}));
}

class StatisticsSettingsWatchTest : public testing::Test {
protected:
    StatisticsSettingsWatchTest() {
        bench.consent(true);
        bench.start();
    }

    std::vector<Event> preferenceEvents() {
        bench.stop();
        return bench.usage();
    }

    Bench bench;
};

TEST_F(StatisticsSettingsWatchTest, SeveralChangesInOneTurnGiveOneEvent) {
    const bool before = Settings::autoUpdate();
    Settings::setCheckForUpdates(!before);
    Settings::setDontShowStartDialog(true);
    TestSupport::settle();
    const std::vector<Event> events = preferenceEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "PREF_CHANGED");
    EXPECT_EQ(events[0].parameters, (std::map<std::string, std::string>{
                                        {"APP_LANGUAGE", ""},
                                        {"UPDATE_CHECKING", before ? "NO" : "YES"},
                                        {"SHOW_NEW_PROJECT", "NO"}}));
}

TEST_F(StatisticsSettingsWatchTest, AChangeAndItsUndoingGiveNone) {
    const bool before = Settings::autoUpdate();
    Settings::setCheckForUpdates(!before);
    Settings::setCheckForUpdates(before);
    TestSupport::settle();
    EXPECT_TRUE(preferenceEvents().empty());
}

TEST_F(StatisticsSettingsWatchTest, OtherSettingsAndTheConsentItselfGiveNone) {
    Settings::setSendStatistics(false);
    Settings::setSoftwareOpengl(!Settings::softwareOpengl());
    TestSupport::settle();
    EXPECT_TRUE(preferenceEvents().empty());
}

TEST_F(StatisticsSettingsWatchTest, ChangesInLaterTurnsGiveOneEventEach) {
    Settings::setCheckForUpdates(!Settings::autoUpdate());
    TestSupport::settle();
    Settings::setCheckForUpdates(!Settings::autoUpdate());
    TestSupport::settle();
    EXPECT_EQ(preferenceEvents().size(), 2u);
}

}  // namespace
