#include "interface/Device/EmbeddedPlayerHelper.h"

namespace Device {

EmbeddedPlayerHelper::EmbeddedPlayerHelper(const Output<Media::Video>* output)
    : PubSub::Agent("EmbeddedPlayerHelper"), output_(output) {}

EmbeddedPlayerHelper::~EmbeddedPlayerHelper() {
    // A helper that holds no player must not release the one another page
    // borrowed from the same output.
    if (widget_)
        release();
}

QWidget* EmbeddedPlayerHelper::request(EmbeddedPlayerRequest::PlayerPart part) {
    // Subscribed only for the call: the answer arrives before publish returns.
    subscribe(output_);
    PubSub::publish(EmbeddedPlayerRequest(output_, nullptr, part));
    unsubscribe(output_);
    return widget_;
}

void EmbeddedPlayerHelper::release() {
    subscribe(output_);
    PubSub::publish(ReleaseEmbeddedPlayerRequest(output_));
    unsubscribe(output_);
    // Given back: the destructor has nothing more to give.
    widget_ = nullptr;
}

void EmbeddedPlayerHelper::notify(const EmbeddedPlayerNotification& message) {
    widget_ = message.widget;
}

}  // namespace Device
