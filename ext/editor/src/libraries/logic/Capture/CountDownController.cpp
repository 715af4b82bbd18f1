#include "logic/Capture/CountDownController.h"

#include <interface/Capture/CountDown.h>
#include <interface/Media/Video.h>

#include <settings/Folders.h>

#include <QtGui/QPainter>

namespace Capture {

namespace {

// The pad behind the digits; a clear square when the picture is missing.
QImage loadPad() {
    QImage pad(Settings::countDownImagePath());
    if (pad.isNull()) {
        pad = QImage(160, 160, QImage::Format_ARGB32_Premultiplied);
        pad.fill(Qt::transparent);
    }
    return pad.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

CountDownController::CountDownController() : PubSub::Agent("Capture::CountDownController"), pad(loadPad()) {
    observeAll();
}

void CountDownController::countDownAdded(const CountDown* countDown) { setOverlayImage(countDown->value); }

void CountDownController::countDownChanged(const CountDown* countDown, const CountDown*) {
    setOverlayImage(countDown->value);
}

void CountDownController::countDownRemoved(const CountDown*) { resetOverlayImage(); }

void CountDownController::setOverlayImage(int value) {
    working = pad.copy();
    {
        QPainter painter(&working);
        painter.setFont(Settings::countFiguresDownFont());
        painter.setPen(Qt::white);
        painter.drawText(working.rect(), Qt::AlignCenter, QString::number(value));
    }
    shown = QPixmap::fromImage(working);
    PubSub::publish(Device::DisplayOverlayImageRequest(&shown));
}

void CountDownController::resetOverlayImage() { PubSub::publish(Device::DisplayOverlayImageRequest(nullptr)); }

}  // namespace Capture
