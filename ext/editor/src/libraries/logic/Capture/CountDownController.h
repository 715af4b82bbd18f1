#pragma once

#include <interface/Capture/Details/CountDownViewBase.h>
#include <interface/Device/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Types/Image.h>

#include <QtCore/QObject>
#include <QtGui/QPixmap>

namespace Capture {

// Shows the digit of each count-down over the video outputs and clears it
// when the count-down goes. It only follows the count-downs. GUI thread only.
class CountDownController : public QObject,
                            public Details::CountDownViewBase,
                            public PubSub::Publisher<Device::DisplayOverlayImageRequest> {
public:
    CountDownController();

protected:
    void countDownAdded(const CountDown* countDown) override;
    void countDownChanged(const CountDown* countDown, const CountDown* old) override;
    void countDownRemoved(const CountDown* countDown) override;
    using Details::CountDownViewBase::countDownAdded;
    using Details::CountDownViewBase::countDownChanged;
    using Details::CountDownViewBase::countDownRemoved;

private:
    void setOverlayImage(int value);
    void resetOverlayImage();

    Types::Image pad;
    Types::Image working;
    QPixmap shown;
};

}  // namespace Capture
