// Autosave names from project file names and back, by plain string rules.
#include <logic/State/AutoSavePath.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>

namespace {

const QString kExt = QStringLiteral("rmpj");
const QString kFolder = QStringLiteral("/p");

// The unsaved autosaves in kFolder, with `fallback` for the others.
State::AutoSavePlaces places(const QString& fallback = QString()) {
    return {kExt, [] { return kFolder; }, fallback};
}

struct NameCase {
    const char* name;
    const char* savePath;
    int slot;
    const char* autoSavePath;
};

class AutoSaveNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(AutoSaveNameTest, MapsBothWays) {
    const NameCase& c = GetParam();
    const QString save = QString::fromUtf8(c.savePath);
    QString expected = QString::fromUtf8(c.autoSavePath);
    if (save.isEmpty())
        expected = kFolder + QDir::separator() + expected;
    EXPECT_EQ(State::savePath2autoSavePath(save, kExt, kFolder, c.slot), expected);
    EXPECT_EQ(State::autoSavePath2savePath(expected, places()), save);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AutoSaveNameTest,
    ::testing::Values(NameCase{"Beside", "/Movies/Trip.rmpj", 0, "/Movies/Trip.autosave.rmpj"},
                      NameCase{"OtherExtension", "/a/b.old", 0, "/a/b.autosave.old"},
                      NameCase{"NoExtension", "/a/b", 0, "/a/b.autosave"},
                      NameCase{"DotInFolder", "/a.rmpj/b", 0, "/a.rmpj/b.autosave"},
                      // Pattern characters are plain text.
                      NameCase{"PatternCharacters", "/a/(x)+$.rmpj", 0, "/a/(x)+$.autosave.rmpj"},
                      NameCase{"SlotIgnoredBeside", "/a/b.rmpj", 3, "/a/b.autosave.rmpj"},
                      NameCase{"UnsavedFirst", "", 0, "autosave.rmpj"},
                      NameCase{"UnsavedSecond", "", 2, "autosave-2.rmpj"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoSavePathTest, LeavesOtherNamesAlone) {
    // The names of unsaved autosaves outside their folder are the user's
    // projects.
    for (const char* path : {"/a/b.rmpj", "/a/autosave-x.rmpj", "/a/autosave-0.rmpj", "/a/autosave.txt.old",
                             "/a/.autosave", "/a/autosave.rmpj", "/a/autosave-2.rmpj", "/p/sub/autosave.rmpj",
                             "/p/autosave-0.rmpj"})
        EXPECT_EQ(State::autoSavePath2savePath(QString::fromUtf8(path), places()), QString::fromUtf8(path)) << path;
}

TEST(AutoSavePathTest, UnsavedSlotsHaveTheirOwnNames) {
    EXPECT_NE(State::savePath2autoSavePath({}, kExt, kFolder, 0), State::savePath2autoSavePath({}, kExt, kFolder, 1));
    EXPECT_NE(State::savePath2autoSavePath({}, kExt, kFolder, 1), State::savePath2autoSavePath({}, kExt, kFolder, 2));
}

TEST(AutoSavePathTest, TheFallbackFolderMirrorsTheFileSystem) {
    const QString fallback = QStringLiteral("/home/u/.local/share/Own/Autosaves/");
    EXPECT_EQ(State::fallbackAutoSavePath(QStringLiteral("/Movies/Trip.autosave.rmpj"), fallback),
              QStringLiteral("/home/u/.local/share/Own/Autosaves/Movies/Trip.autosave.rmpj"));
    EXPECT_TRUE(State::fallbackAutoSavePath(QStringLiteral("/Movies/Trip.autosave.rmpj"), QString()).isEmpty());
    const struct {
        const char* autosave;
        const char* project;
    } rows[] = {
        {"/home/u/.local/share/Own/Autosaves/Movies/Trip.autosave.rmpj", "/Movies/Trip.rmpj"},
        {"/home/u/.local/share/Own/Autosaves/p/autosave.rmpj", ""},
        // Only a whole folder name of the fallback counts.
        {"/home/u/.local/share/Own/AutosavesX/Trip.autosave.rmpj", "/home/u/.local/share/Own/AutosavesX/Trip.rmpj"},
        {"/home/u/.local/share/Own/Autosaves/Movies/Trip.rmpj", "/home/u/.local/share/Own/Autosaves/Movies/Trip.rmpj"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(State::autoSavePath2savePath(QString::fromUtf8(row.autosave), places(fallback)),
                  QString::fromUtf8(row.project))
            << row.autosave;
}

}  // namespace
