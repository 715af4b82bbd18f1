#pragma once

#include <interface/Device/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

namespace Device {

// Borrows the main window's player for a page that shows it in its own
// layout, and gives it back when the page goes away. Agent
// "EmbeddedPlayerHelper".
class EmbeddedPlayerHelper : public PubSub::Publisher<EmbeddedPlayerRequest>,
                             public PubSub::Publisher<ReleaseEmbeddedPlayerRequest>,
                             public PubSub::Subscriber<EmbeddedPlayerNotification> {
public:
    // The output is not owned and must outlive the helper.
    explicit EmbeddedPlayerHelper(const Output<Media::Video>* output);
    // Gives the player back when it holds it.
    ~EmbeddedPlayerHelper() override;

    // The container that holds the lent player, for the caller's layout;
    // owned by the main window. When the player is lent already nobody
    // answers, and the container received before comes back (null when
    // none came).
    QWidget* request(EmbeddedPlayerRequest::PlayerPart part);
    void release();

    void notify(const EmbeddedPlayerNotification& message) override;

private:
    const Output<Media::Video>* output_;
    QWidget* widget_ = nullptr;
};

}  // namespace Device
