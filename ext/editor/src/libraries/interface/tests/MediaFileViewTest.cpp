#include <interface/Media/File.h>
#include <interface/Media/View.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Records the calls that reach the bare hooks through the defaults.
class FileWatcher : public Media::View<Media::File> {
public:
    FileWatcher() : PubSub::Agent("FileWatcher") {}

    using Media::View<Media::File>::fileOpened;
    using Media::View<Media::File>::fileClosed;
    void fileOpened() override { log.push_back("opened"); }
    void fileClosed() override { log.push_back("closed"); }
    void fileFailed() override { log.push_back("failed"); }

    using Media::View<Media::File>::doAdd;
    using Media::View<Media::File>::doRemove;

    Log log;
};

Media::File fileIn(bool opened, bool failed) {
    Media::File file;
    file.isOpened = opened;
    file.isFailed = failed;
    return file;
}

TEST(MediaFileViewTest, StateChangesBecomeOpenedClosedFailed) {
    const struct {
        const char* name;
        Media::File old, now;
        Log calls;
    } cases[] = {
        {"opens", fileIn(false, false), fileIn(true, false), {"opened"}},
        {"closes", fileIn(true, false), fileIn(false, false), {"closed"}},
        {"fails", fileIn(false, false), fileIn(false, true), {"failed"}},
        {"opened file fails", fileIn(true, false), fileIn(false, true), {"closed", "failed"}},
        {"failed file opens", fileIn(false, true), fileIn(true, false), {"opened"}},
        {"stays opened", fileIn(true, false), fileIn(true, false), {}},
        {"stays failed", fileIn(false, true), fileIn(false, true), {}},
        {"fails while opened", fileIn(true, false), fileIn(true, true), {"failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileWatcher watcher;
        Media::File live = c.now;
        watcher.fileChanged(&live, &c.old, &live);
        EXPECT_EQ(watcher.log, c.calls);
    }
}

TEST(MediaFileViewTest, FileHookPassesTheFileToTheOverride) {
    struct Watcher : Media::View<Media::File> {
        Watcher() : PubSub::Agent("Watcher") {}
        void fileFailed(const Media::File* file) override { failed = file; }
        const Media::File* failed = nullptr;
    } watcher;
    const Media::File old;
    Media::File live = fileIn(false, true);
    watcher.fileChanged(&live, &old, &live);
    EXPECT_EQ(watcher.failed, &live);
}

TEST(MediaFileViewTest, OwnerHearsAtOnceAboutAFileThatArrivesOpenedOrFailed) {
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "failed" : "opened");
        FileWatcher owner;
        Media::File file = fileIn(!failed, failed);
        owner.doAdd(&file, true);
        EXPECT_EQ(owner.log, Log{failed ? "failed" : "opened"});
        owner.doRemove(&file);
    }
}

}  // namespace
