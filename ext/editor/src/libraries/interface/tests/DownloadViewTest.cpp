#include <interface/Download/View.h>
#include <interface/Import/Object.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using Downloads = Download::Object<Import::Object>;

// Owns every download object that anyone asks to add, and deletes each
// after its removal, as the download controller does.
class Controller : public Download::View<Import::Object> {
public:
    Controller() : PubSub::Agent("Download::Controller") { owner.adder.subscribeAll(typeName()); }
    void own(Downloads* downloads) { doAdd(downloads, true); }
    void removeRequested(Downloads* downloads) override {
        Download::View<Import::Object>::removeRequested(downloads);
        delete downloads;
    }
};

// Records the download hooks under the names the test gives the objects.
class Recorder : public Download::View<Import::Object> {
public:
    Recorder(const char* agent, Log* log) : PubSub::Agent(agent), log_(log) {}

    void followAll() { observeAll(true); }
    std::set<const Downloads*> everyOwned() { return enumerateAll(); }
    bool follows(const Downloads* downloads) const { return downloadIsObserved(downloads); }

    // A requester's own object, added without ownership.
    const Downloads* request() {
        auto* downloads = new Downloads;
        names[downloads] = "mine";
        doAdd(downloads, false);
        return downloads;
    }
    void want(const Downloads* downloads, const Import::Object* item) {
        auto chain = change(downloads);
        chain->entries[item];
    }
    void giveBack(const Downloads* downloads) { doRemove(downloads); }

    void downloadAdded(const Downloads* o) override { log_->push_back("downloadAdded " + name(o)); }
    void downloadRemoved(const Downloads* o) override { log_->push_back("downloadRemoved " + name(o)); }
    void downloadChanged(const Downloads* o, const Downloads* old) override {
        log_->push_back("downloadChanged " + name(o) + " " + std::to_string(old->entries.size()) + "->" +
                        std::to_string(o->entries.size()));
    }

    std::map<const Downloads*, std::string> names;

private:
    std::string name(const Downloads* o) const {
        const auto entry = names.find(o);
        return entry == names.end() ? "unnamed" : entry->second;
    }

    Log* log_;
};

TEST(DownloadViewTest, FollowingAllTakesPresentAndLaterObjects) {
    Downloads first, second;
    Controller controller;
    controller.own(&first);
    controller.own(&second);

    Log panel;
    Recorder model("CategoriesDownloadModel", &panel);
    const bool firstLower = &first < &second;
    model.names = {{&first, firstLower ? "low" : "high"}, {&second, firstLower ? "high" : "low"}};
    EXPECT_EQ(model.everyOwned(), (std::set<const Downloads*>{&first, &second}));
    model.followAll();
    EXPECT_EQ(panel, (Log{"downloadAdded low", "downloadAdded high"}));

    // A requester's object reaches the model when the controller takes it;
    // the requester's change hook runs for changes only.
    Log requesterLog;
    Recorder requester("SamplesDownloadView", &requesterLog);
    Import::Object item;
    panel.clear();
    const Downloads* mine = requester.request();
    EXPECT_EQ(panel, (Log{"downloadAdded unnamed"}));
    model.names[mine] = "mine";
    EXPECT_TRUE(requester.follows(mine));
    EXPECT_TRUE(model.follows(mine));

    requester.want(mine, &item);
    EXPECT_EQ(requesterLog, (Log{"downloadAdded mine", "downloadChanged mine 0->1"}));
    EXPECT_EQ(panel, (Log{"downloadAdded unnamed", "downloadChanged mine 0->1"}));
    EXPECT_EQ(requester.everyOwned().count(mine), 1u);

    panel.clear();
    requesterLog.clear();
    requester.giveBack(mine);
    EXPECT_EQ(panel, (Log{"downloadRemoved mine"}));
    EXPECT_EQ(requesterLog, (Log{"downloadRemoved mine"}));
    EXPECT_FALSE(model.follows(mine));
    EXPECT_EQ(model.everyOwned(), (std::set<const Downloads*>{&first, &second}));
}

TEST(DownloadViewTest, FollowingAllWithNoObjectsFollowsLaterOnes) {
    Downloads later;
    Log log;
    Recorder scene("ImportScene", &log);
    EXPECT_TRUE(scene.everyOwned().empty());
    scene.followAll();
    EXPECT_TRUE(log.empty());

    Controller controller;
    scene.names[&later] = "later";
    controller.own(&later);
    EXPECT_EQ(log, (Log{"downloadAdded later"}));
}

}  // namespace
