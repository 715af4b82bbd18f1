#include <interface/Capture/Messages.h>
#include <interface/Device/EmbeddedPlayerHelper.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Ruler/View.h>
#include <interface/Timeline/Clip.h>

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using VideoOutput = Device::Output<Media::Video>;

// The tests link no widgets: addresses that are never dereferenced stand in
// for the containers that the main window makes.
int containerStandIn[2];
QWidget* const firstContainer = reinterpret_cast<QWidget*>(&containerStandIn[0]);
QWidget* const secondContainer = reinterpret_cast<QWidget*>(&containerStandIn[1]);

// The main window's side: lends the player of one output at a time.
class PlayerLender : public PubSub::Subscriber<Device::EmbeddedPlayerRequest, Device::ReleaseEmbeddedPlayerRequest>,
                     public PubSub::Publisher<Device::EmbeddedPlayerNotification> {
public:
    explicit PlayerLender(const VideoOutput* output) : PubSub::Agent("MainWindow::EmbeddedPlayerWorker") {
        subscribe(output);
    }
    void notify(const Device::EmbeddedPlayerRequest& m) override {
        requests.push_back(m);
        if (lentTo)
            return;
        lentTo = ++lendings % 2 ? firstContainer : secondContainer;
        PubSub::publish(Device::EmbeddedPlayerNotification(m.object, lentTo));
    }
    void notify(const Device::ReleaseEmbeddedPlayerRequest& m) override {
        ++releases;
        if (!lentTo)
            return;
        lentTo = nullptr;
        PubSub::publish(Device::EmbeddedPlayerNotification(m.object, nullptr));
    }

    std::vector<Device::EmbeddedPlayerRequest> requests;
    QWidget* lentTo = nullptr;
    int lendings = 0;
    int releases = 0;
};

TEST(EmbeddedPlayerHelper, RequestReturnsTheContainerAnsweredWithinTheCall) {
    VideoOutput output;
    PlayerLender lender(&output);
    Device::EmbeddedPlayerHelper helper(&output);

    EXPECT_EQ(helper.request(Device::EmbeddedPlayerRequest::WholePlayer), firstContainer);
    ASSERT_EQ(lender.requests.size(), 1u);
    EXPECT_EQ(lender.requests[0].part, Device::EmbeddedPlayerRequest::WholePlayer);
    EXPECT_EQ(lender.requests[0].parent, nullptr);
    EXPECT_EQ(lender.requests[0].routingObject(), static_cast<const PubSub::Object*>(&output));

    // Subscribed only during its own calls: a notification between them
    // does not reach it.
    PubSub::publish(Device::EmbeddedPlayerNotification(&output, nullptr));
    EXPECT_EQ(helper.request(Device::EmbeddedPlayerRequest::WholePlayer), firstContainer)
        << "the player is lent already: nobody answers and the container held before comes back";

    helper.release();
    EXPECT_EQ(lender.lentTo, nullptr);
    EXPECT_EQ(helper.request(Device::EmbeddedPlayerRequest::PlayerViewOnly), secondContainer)
        << "a helper that gave the player back borrows it again";
}

TEST(EmbeddedPlayerHelper, AHelperThatGotNoPlayerLeavesAnotherPagesPlayerLent) {
    VideoOutput output;
    PlayerLender lender(&output);
    Device::EmbeddedPlayerHelper holder(&output);
    ASSERT_EQ(holder.request(Device::EmbeddedPlayerRequest::WholePlayer), firstContainer);
    {
        Device::EmbeddedPlayerHelper latecomer(&output);
        EXPECT_EQ(latecomer.request(Device::EmbeddedPlayerRequest::WholePlayer), nullptr);
    }
    EXPECT_EQ(lender.releases, 0);
    EXPECT_EQ(lender.lentTo, firstContainer);
}

TEST(EmbeddedPlayerHelper, AHelperGivesThePlayerBackWhenItGoesAway) {
    VideoOutput output;
    PlayerLender lender(&output);
    {
        Device::EmbeddedPlayerHelper page(&output);
        page.request(Device::EmbeddedPlayerRequest::WholePlayer);
    }
    EXPECT_EQ(lender.releases, 1);
    EXPECT_EQ(lender.lentTo, nullptr);
}

TEST(EmbeddedPlayerHelper, ReleasingAPlayerThatIsNotLentChangesNothing) {
    VideoOutput output;
    PlayerLender lender(&output);
    Device::EmbeddedPlayerHelper helper(&output);
    helper.release();
    EXPECT_EQ(lender.releases, 1);
    EXPECT_EQ(lender.lentTo, nullptr);
    EXPECT_EQ(helper.request(Device::EmbeddedPlayerRequest::WholePlayer), firstContainer);
}

// The device list: both messages carry no routing object and reach the
// endpoints subscribed to every recording.
class DeviceLister : public PubSub::Subscriber<Capture::AudioDeviceListRequest>,
                     public PubSub::Publisher<Capture::AudioDeviceListNotification> {
public:
    DeviceLister() : PubSub::Agent("Capture::Controller") { subscribeAll(typeid(Capture::Audio).name()); }
    void notify(const Capture::AudioDeviceListRequest&) override {
        // The lists die with this call; the notification keeps its copies.
        std::map<std::string, std::string> devices = inputs;
        std::deque<std::string> order = preferred;
        const Capture::AudioDeviceListNotification answer(devices, order);
        devices.clear();
        order.clear();
        PubSub::publish(answer);
    }
    std::map<std::string, std::string> inputs;
    std::deque<std::string> preferred;
};

class VoiceOverPanel : public PubSub::Subscriber<Capture::AudioDeviceListNotification>,
                       public PubSub::Publisher<Capture::AudioDeviceListRequest> {
public:
    VoiceOverPanel() : PubSub::Agent("VoiceOverWidget") {
        subscribeAll(typeid(Capture::Audio).name());
        PubSub::publish(Capture::AudioDeviceListRequest());
    }
    void notify(const Capture::AudioDeviceListNotification& m) override {
        entries.clear();
        for (const std::string& id : m.order)
            entries.push_back(m.devices.at(id));
    }
    std::vector<std::string> entries{"stale"};
};

TEST(AudioDeviceList, TheAnswerIsInPlaceWhenTheRequestReturns) {
    DeviceLister lister;
    lister.inputs = {{"usb-1", "Headset"}, {"built-in", "Microphone"}};
    lister.preferred = {"built-in", "usb-1"};
    VoiceOverPanel panel;
    EXPECT_EQ(panel.entries, (std::vector<std::string>{"Microphone", "Headset"}));

    lister.inputs.clear();
    lister.preferred.clear();
    PubSub::publish(Capture::AudioDeviceListRequest());
    EXPECT_TRUE(panel.entries.empty()) << "no input device gives an empty list";
}

// The ruler's owner as far as the exclusion goes.
class RulerKeeper : public PubSub::Subscriber<Ruler::ExcludeClipsBeats> {
public:
    RulerKeeper() : PubSub::Agent("Ruler::Controller") { subscribeAll(typeid(Ruler::Object).name()); }
    void notify(const Ruler::ExcludeClipsBeats& m) override {
        excluded = m.clips;
        routing = m.routingObject();
    }
    std::set<const Timeline::Clip*> excluded;
    const PubSub::Object* routing = nullptr;
};

class DraggingScene : public Ruler::View {
public:
    DraggingScene() : PubSub::Agent("TimelineScene") {}
};

TEST(RulerExclusion, ADragLeavesTheDraggedClipsOutUntilItEnds) {
    Ruler::Object ruler;
    RulerKeeper keeper;
    DraggingScene scene;
    Timeline::Clip first, second;

    const std::set<const Timeline::Clip*> dragged{&first, &second};
    scene.excludeBeatsOfClips(&ruler, dragged);
    EXPECT_EQ(keeper.excluded, dragged);
    EXPECT_EQ(keeper.routing, static_cast<const PubSub::Object*>(&ruler));

    scene.excludeBeatsOfClips(&ruler, {});
    EXPECT_TRUE(keeper.excluded.empty());
}

TEST(RulerExclusion, TheRequestKeepsItsOwnCopyOfTheClips) {
    Ruler::Object ruler;
    Timeline::Clip clip;
    std::set<const Timeline::Clip*> dragged{&clip};
    const Ruler::ExcludeClipsBeats request(&ruler, dragged);
    dragged.clear();
    EXPECT_EQ(request.clips.size(), 1u);
}

}  // namespace
