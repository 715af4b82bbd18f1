#pragma once

#include "PlayerControlPanel.h"

#include <interface/Device/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAbstractButton;

// The detach button of the player: toggling it asks the player's owner to
// move the player into a window of its own or back; the owner's answer
// sets the button without a new request.
class PlayerControlPanel::FreestandingController : public QObject,
                                                   public PubSub::Publisher<Device::FreestandingPlayerRequest>,
                                                   public PubSub::Subscriber<Device::FreestandingPlayerNotification> {
    Q_OBJECT

public:
    // `button` must be checkable.
    FreestandingController(QAbstractButton* button, QObject* parent);
    ~FreestandingController() override;

    // The output whose messages the button sends and hears; none is allowed.
    void setVideoDevice(const Device::Output<Media::Video>* output);
    void retranslate();

    void notify(const Device::FreestandingPlayerNotification& notification) override;

private:
    void toggled(bool checked);

    QPointer<QAbstractButton> button_;
    const Device::Output<Media::Video>* output_ = nullptr;
    // The output as the dispatcher routes it, taken while it lives: the
    // output may go before the controller lets it go.
    const PubSub::Object* routed_ = nullptr;
};
