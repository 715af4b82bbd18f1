#include "CardFixtures.h"

#include <camcardsource/DeviceMonitor.h>
#include <camcardsource/DeviceMonitorImpl.h>
#include <camcardsource/IDeviceEventSource.h>
#include <camcardsource/IVolumeSource.h>
#include <camcardsource/MountedVolumeSource.h>

#include <capturehost/CaptureHost.h>
#include <capturehost/DeviceRegistry.h>

#include <basekit/ioPath.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

using namespace Korvel::CaptuRE;
using namespace Korvel::CaptuRE::AVCHD;
using namespace std::chrono_literals;

class FakeEvents : public IDeviceEventSource {
public:
    void Push(Event event) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
        pushed.notify_all();
    }
    Event WaitForEvent(std::chrono::milliseconds slice) override {
        std::unique_lock<std::mutex> lock(mutex);
        if (!pushed.wait_for(lock, slice, [this] { return !events.empty(); }))
            return NONE;
        const Event event = events.front();
        events.pop_front();
        return event;
    }

private:
    std::mutex mutex;
    std::condition_variable pushed;
    std::deque<Event> events;
};

class FakeVolumes : public IVolumeSource {
public:
    void Set(std::vector<USBDevice> now) {
        std::lock_guard<std::mutex> lock(mutex);
        volumes = std::move(now);
    }
    std::vector<USBDevice> GetMountedUsbDevices() override {
        std::lock_guard<std::mutex> lock(mutex);
        ++scans;
        scanned.notify_all();
        return volumes;
    }
    int Scans() {
        std::lock_guard<std::mutex> lock(mutex);
        return scans;
    }
    // Waits until the volumes were listed `count` times in all.
    void WaitForScans(int count) {
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(scanned.wait_for(lock, 1min, [&] { return scans >= count; }));
    }

private:
    std::mutex mutex;
    std::condition_variable scanned;
    std::vector<USBDevice> volumes;
    int scans = 0;
};

// What the monitor reported, from its thread.
class Reports : public IDeviceMonitorObserver {
public:
    void deviceArrived(const boost::intrusive_ptr<ICaptureDevice>& device) override { add("+" + device->GetID()); }
    void deviceLeft(const boost::intrusive_ptr<ICaptureDevice>& device) override { add("-" + device->GetID()); }
    // The reports once there are `count`; fails after a minute.
    std::vector<std::string> waitFor(size_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, 1min, [&] { return reports.size() >= count; }));
        return reports;
    }

private:
    void add(const std::string& report) {
        std::lock_guard<std::mutex> lock(mutex);
        reports.push_back(report);
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> reports;
};

USBDevice volume(const std::string& path) { return USBDevice("Card", path, "", "", "", "", "Card", path); }

class MonitorThroughHost : public ::testing::Test {
protected:
    void SetUp() override {
        CamCardTest::MakeCard(card.path());
        CamCardTest::WriteFile(photos.path() + "/DCIM/100/IMG_0001.JPG", "jpeg");
        host.Registry().RegisterImplementation("FAKE", [this](const boost::intrusive_ptr<IDeviceListener>&) {
            return boost::intrusive_ptr<IDeviceMonitor>(new DeviceMonitor(DeviceMonitorImpl::Create(events, volumes)));
        });
    }

    CamCardTest::TempFolder card;
    CamCardTest::TempFolder photos;  // a volume without recordings
    std::shared_ptr<FakeEvents> events = std::make_shared<FakeEvents>();
    std::shared_ptr<FakeVolumes> volumes = std::make_shared<FakeVolumes>();
    Reports reports;
    CaptureHost host;
};

TEST_F(MonitorThroughHost, CardsPresentArrivingAndLeavingAreReportedOnce) {
    volumes->Set({volume(card.path()), volume(photos.path())});
    ASSERT_TRUE(host.StartMonitor("FAKE", &reports));
    EXPECT_EQ(reports.waitFor(1), std::vector<std::string>{"+" + card.path()});
    const auto present = host.AvailableDevices(1);
    ASSERT_EQ(present.size(), 1u);
    EXPECT_EQ(present[0]->GetID(), card.path());
    EXPECT_EQ(present[0]->GetDisplayName(), "Card");
    EXPECT_TRUE(host.AvailableDevices(0).empty());
    EXPECT_TRUE(host.AvailableDevices(2).empty());

    // Both volumes go: only the card is reported.
    volumes->Set({});
    events->Push(IDeviceEventSource::REMOVED);
    EXPECT_EQ(reports.waitFor(2).back(), "-" + card.path());
    EXPECT_TRUE(host.AvailableDevices(1).empty());

    // The card mounts a moment after its device is plugged in.
    const int scans = volumes->Scans();
    events->Push(IDeviceEventSource::ARRIVED);
    volumes->WaitForScans(scans + 2);
    volumes->Set({volume(photos.path()), volume(card.path())});
    EXPECT_EQ(reports.waitFor(3).back(), "+" + card.path());
    host.StopMonitor();
    // The volume without recordings never shows.
    EXPECT_EQ(reports.waitFor(3), (std::vector<std::string>{"+" + card.path(), "-" + card.path(), "+" + card.path()}));
}

TEST_F(MonitorThroughHost, StoppingDuringALongPollReturnsAtOnce) {
    // No volume: the start-up poll would look for 10 seconds.
    ASSERT_TRUE(host.StartMonitor("FAKE", &reports));
    volumes->WaitForScans(2);
    const auto start = std::chrono::steady_clock::now();
    host.StopMonitor();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST(CaptureHostTest, LoadsThePluginWhichRegistersItsMonitor) {
    CaptureHost host;
    EXPECT_FALSE(host.LoadPlugin(Korvel::ioPath("/no/such/plugin.so")));
    ASSERT_TRUE(host.LoadPlugin(Korvel::ioPath(CAMCARDSOURCE_PLUGIN)));
    EXPECT_EQ(host.Registry().Names(), std::vector<std::string>{"AVCHD"});
    Reports reports;
    EXPECT_FALSE(host.StartMonitor("OTHER", &reports));
    ASSERT_TRUE(host.StartMonitor("AVCHD", &reports));
    const auto start = std::chrono::steady_clock::now();
    host.StopMonitor();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST(MountedVolumeSourceTest, FixedVolumesAreLeftOut) {
    // The system's own volumes are never removable.
    for (const USBDevice& each : MountedVolumeSource().GetMountedUsbDevices()) {
        EXPECT_NE(each.mountPath, "/");
        EXPECT_EQ(each.id, each.mountPath);
    }
}

}  // namespace
