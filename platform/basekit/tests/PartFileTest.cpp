#include <basekit/PartFile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Korvel::Core::PartFile;

class PartFileTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/partfile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        for (const std::string& name : names())
            std::remove((folder + '/' + name).c_str());
        ::rmdir(folder.c_str());
    }

    std::set<std::string> names() const {
        std::set<std::string> found;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir))
                if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                    found.insert(entry->d_name);
            ::closedir(dir);
        }
        return found;
    }
    void write(const std::string& name, const std::string& text) const { std::ofstream(folder + '/' + name) << text; }
    std::string read(const std::string& name) const {
        std::ifstream in(folder + '/' + name);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::string folder;
};

TEST_F(PartFileTest, APartIsNamedBesideItsTargetAndTakesItsPlaceOnlyOnCommit) {
    write("clip.mp4", "an earlier export");
    const std::string target = folder + "/clip.mp4";
    {
        PartFile part(target);
        const std::string name = part.path().substr(folder.size() + 1);
        EXPECT_TRUE(PartFile::isPartName(name)) << name;
        EXPECT_EQ(name.rfind("clip.mp4.reelmont-", 0), 0u) << name;
        ASSERT_EQ(::write(part.handle(), "new", 3), 3);
        EXPECT_EQ(read("clip.mp4"), "an earlier export");
        struct stat mode {};
        ASSERT_EQ(::fstat(part.handle(), &mode), 0);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(mode.st_mode & 0777, 0666 & ~mask) << "the permissions of any new file";
        part.commit();
    }
    EXPECT_EQ(names(), std::set<std::string>{"clip.mp4"});
    EXPECT_EQ(read("clip.mp4"), "new");

    { PartFile dropped(target); }
    EXPECT_EQ(names(), std::set<std::string>{"clip.mp4"}) << "a part let go is removed";
    EXPECT_THROW(PartFile(folder + "/missing/clip.mp4"), std::system_error);
}

// A target that is a link, to a file or to none yet, relative or whole.
TEST_F(PartFileTest, ALinkedTargetKeepsItsLinkAndReplacesTheFileItNames) {
    ASSERT_EQ(::mkdir((folder + "/saved").c_str(), 0700), 0);
    write("saved/trip.rmpj", "the old project");
    struct Link {
        const char* name;
        std::string to;
        const char* file;
    };
    for (const Link& link : {Link{"relative.rmpj", "saved/trip.rmpj", "saved/trip.rmpj"},
                             Link{"whole.rmpj", folder + "/saved/trip.rmpj", "saved/trip.rmpj"},
                             Link{"chained.rmpj", "relative.rmpj", "saved/trip.rmpj"},
                             Link{"dangling.rmpj", "saved/new.rmpj", "saved/new.rmpj"}}) {
        SCOPED_TRACE(link.name);
        ASSERT_EQ(::symlink(link.to.c_str(), (folder + '/' + link.name).c_str()), 0);
        PartFile part(folder + '/' + link.name);
        ASSERT_EQ(::write(part.handle(), link.name, std::strlen(link.name)), ssize_t(std::strlen(link.name)));
        part.commit();
        struct stat found {};
        ASSERT_EQ(::lstat((folder + '/' + link.name).c_str(), &found), 0);
        EXPECT_TRUE(S_ISLNK(found.st_mode)) << "the link was replaced";
        EXPECT_EQ(read(link.file), link.name);
    }
    for (const char* name : {"saved/trip.rmpj", "saved/new.rmpj"})
        std::remove((folder + '/' + name).c_str());
    ::rmdir((folder + "/saved").c_str());
}

TEST_F(PartFileTest, OnlyPartsThatNoRunHoldsAreRemoved) {
    const PartFile live(folder + "/other.mp4");
    const std::string liveName = live.path().substr(folder.size() + 1);
    // What a user keeps there, some of it named almost as parts are.
    const std::set<std::string> users = {"clip.mp4.part", "clip.mp4.reelmont-ab.part", "clip.mp4.reelmont-abcdef",
                                         "notes.txt"};
    for (const std::string& name : users)
        write(name, "the user's");
    write("clip.mp4.reelmont-Ab3dEf.part", "left by a killed run");

    EXPECT_EQ(PartFile::removeLeftovers(folder), 1);
    std::set<std::string> expected = users;
    expected.insert(liveName);
    EXPECT_EQ(names(), expected);
}

TEST_F(PartFileTest, ThePartOfAKilledRunGoesWhenTheFolderIsNextWritten) {
    const std::string target = folder + "/clip.mp4";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PartFile part(target);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(names().size(), 1u) << "the killed run's part is left";

    PartFile next(target);
    EXPECT_EQ(names(), std::set<std::string>{next.path().substr(folder.size() + 1)});
}

}  // namespace
