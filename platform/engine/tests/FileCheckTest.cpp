// A file's check tells a change of its content by more than its size, and
// takes a copy of the same bytes put back as the file it was.
#include <engine/source/FileIdentity.h>

#include <FileChanges.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using Korvel::FF::FileCheck;
using Korvel::FF::FileIdentity;
using Korvel::Test::FileChange;

TEST(FileCheck, TellsAChangedFileByItsContent) {
    const std::string path = Korvel::Test::FixtureFolder() + "/checked-" + std::to_string(getpid()) + ".mp4";
    const std::string original = Korvel::Test::ReadBytes(Korvel::Test::Fixture("h264_aac.mp4"));
    const std::string smaller = Korvel::Test::Fixture("plain_portrait.mp4");
    const struct {
        const char* name;
        std::function<bool()> change;
        bool unchanged;
    } rows[] = {
        {"left as it was", [] { return true; }, true},
        {"a copy of its bytes put back in its place",
         [&] {
             std::filesystem::remove(path);
             return Korvel::Test::Overwrite(path, original);
         },
         true},
        {"written again with its own bytes", [&] { return Korvel::Test::Overwrite(path, original); }, true},
        {"cut short", [&] { return Korvel::Test::ChangeFile(path, FileChange::Truncated, {}); }, false},
        {"random bytes of its size", [&] { return Korvel::Test::ChangeFile(path, FileChange::Scrambled, {}); },
         false},
        {"another video of its size", [&] { return Korvel::Test::ChangeFile(path, FileChange::SameSize, smaller); },
         false},
        {"deleted", [&] { return Korvel::Test::ChangeFile(path, FileChange::Deleted, {}); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Korvel::Test::Overwrite(path, original));
        FileCheck check(FileIdentity::Of(path));
        ASSERT_TRUE(row.change());
        EXPECT_EQ(check.Unchanged(path), row.unchanged);
        // The same answer again, from the status seen last.
        EXPECT_EQ(check.Unchanged(path), row.unchanged);
    }
    std::filesystem::remove(path);
    EXPECT_EQ(FileIdentity::Of(path).size, -1);
}

}  // namespace
