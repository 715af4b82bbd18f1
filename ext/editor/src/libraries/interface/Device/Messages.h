#pragma once

#include <interface/Device/Output.h>
#include <interface/Media/Video.h>
#include <interface/Message/Types/Message.h>

#include <cstdint>

class QPixmap;
class QWidget;

// Messages about the player's devices. All but the overlay request are
// routed by the video output of the main window's player.
namespace Device {

// Shows a picture over the video output, or takes it away (null). Carries
// no routing object: it reaches the endpoints subscribed to every
// Media::Video. The picture belongs to the sender and is read only while
// the request is delivered.
class DisplayOverlayImageRequest : public Message::Types::Request<Media::Video> {
public:
    explicit DisplayOverlayImageRequest(const QPixmap* image) : Request(nullptr), image(image) {}

    const QPixmap* image;
};

// Asks the main window to lend its player; answered within the publishing
// call by an EmbeddedPlayerNotification on the same output, unless the
// player is lent already.
class EmbeddedPlayerRequest : public Message::Types::Request<Output<Media::Video>> {
public:
    // Which part of the player to lend.
    enum PlayerPart : std::int32_t { WholePlayer = 0, PlayerViewOnly = 1 };

    EmbeddedPlayerRequest(const Output<Media::Video>* output, QWidget* parent, PlayerPart part)
        : Request(output), parent(parent), part(part) {}

    // The parent of the container that the main window makes.
    QWidget* parent;
    PlayerPart part;
};

// Gives the lent player back.
class ReleaseEmbeddedPlayerRequest : public Message::Types::Request<Output<Media::Video>> {
public:
    explicit ReleaseEmbeddedPlayerRequest(const Output<Media::Video>* output) : Request(output) {}
};

class EmbeddedPlayerNotification : public Message::Types::Notification<Output<Media::Video>> {
public:
    EmbeddedPlayerNotification(const Output<Media::Video>* output, QWidget* widget)
        : Notification(output), widget(widget) {}

    // The container now holding the lent player; null once the player is
    // back in the main window.
    QWidget* widget;
};

// Moves the player into a window of its own (true) or back (false).
class FreestandingPlayerRequest : public Message::Types::Request<Output<Media::Video>> {
public:
    FreestandingPlayerRequest(const Output<Media::Video>* output, bool freestanding)
        : Request(output), freestanding(freestanding) {}

    bool freestanding;
};

class FreestandingPlayerNotification : public Message::Types::Notification<Output<Media::Video>> {
public:
    FreestandingPlayerNotification(const Output<Media::Video>* output, bool freestanding)
        : Notification(output), freestanding(freestanding) {}

    // Whether the player now stands in a window of its own.
    bool freestanding;
};

}  // namespace Device
