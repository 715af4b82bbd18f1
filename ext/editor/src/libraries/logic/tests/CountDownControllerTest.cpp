#include <logic/Capture/CountDownController.h>

#include <interface/Capture/CountDown.h>
#include <interface/Capture/Details/CountDownViewBase.h>
#include <interface/Media/Video.h>

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Owns the count-down, as the voice-over page does.
class Page : public Capture::Details::CountDownViewBase {
public:
    Page() : PubSub::Agent("Page") {}
    void add(Capture::CountDown* countDown) { doAdd(countDown, true); }
    void set(const Capture::CountDown* countDown, int value) { change(countDown)->value = value; }
    void remove(Capture::CountDown* countDown) { doRemove(countDown); }
};

// What the device controller receives: a copy of each overlay, or nothing.
class Screen : public PubSub::Subscriber<Device::DisplayOverlayImageRequest> {
public:
    Screen() : PubSub::Agent("Screen") { subscribeAll(typeid(Media::Video).name()); }
    void notify(const Device::DisplayOverlayImageRequest& request) override {
        overlays.push_back(request.image ? std::optional<QImage>(request.image->toImage()) : std::nullopt);
    }
    std::vector<std::optional<QImage>> overlays;
};

TEST(CountDownControllerTest, ShowsEachDigitAndClearsWhenTheCountDownGoes) {
    Capture::CountDownController controller;
    Screen screen;
    Page page;
    Capture::CountDown countDown;
    countDown.value = 3;
    page.add(&countDown);
    page.set(&countDown, 2);
    page.set(&countDown, 1);
    page.remove(&countDown);

    ASSERT_EQ(screen.overlays.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(screen.overlays[i]) << i;
        EXPECT_FALSE(screen.overlays[i]->isNull()) << i;
    }
    EXPECT_NE(*screen.overlays[0], *screen.overlays[1]) << "3 and 2 look different";
    EXPECT_NE(*screen.overlays[1], *screen.overlays[2]) << "2 and 1 look different";
    EXPECT_FALSE(screen.overlays[3]) << "removing the count-down clears the overlay";
}

}  // namespace
