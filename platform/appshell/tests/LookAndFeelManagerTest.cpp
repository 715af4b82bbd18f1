#include <appshell/LookAndFeelManager.h>

#include <QtCore/QLocale>

#include <gtest/gtest.h>

namespace {

using Korvel::App::ILookAndFeelManager;
using Korvel::App::LookAndFeelManager;

TEST(LookAndFeelManager, AnUnknownLocaleIsTheSystemsAndAChosenOneStays) {
    LookAndFeelManager manager(Korvel::ioPath("/nonexistent"), "ThemeName", {"qt", "Reelmont"}, {});
    manager.Load(ILookAndFeelManager::localeUnknown, "Default");
    EXPECT_EQ(manager.GetCurrentLocale(), QLocale().name().toStdString());
    EXPECT_EQ(manager.GetCurrentName(), "Default");
    manager.Load("de_DE", "Dark");
    EXPECT_EQ(manager.GetCurrentLocale(), "de_DE");
    EXPECT_EQ(manager.GetCurrentName(), "Dark");
    manager.Load("", "Default");
    EXPECT_EQ(manager.GetCurrentLocale(), QLocale().name().toStdString());
}

}  // namespace
