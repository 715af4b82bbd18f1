// Edit items of preset elements and storing them back.

#include <logic/Overlay/TitleOverlayProvider.h>

#include <logic/Overlay/TitleHelper.h>

#include <interface/Overlay/Item.h>
#include <interface/Serialize/XmlText.h>
#include <interface/Types/Pen.h>
#include <interface/Types/Transform.h>

#include <scenebase/Transforms.h>
#include <scenevector/SvgItem.h>
#include <titlelayer/TextAlgorithms.h>
#include <titlelayer/TitleItem.h>
#include <titlelayer/VideoItem.h>

#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsScene>

namespace {

const QSizeF kReferenceSize(1280, 720);

// The item's placement in the reference frame, written into the element's
// own transform.
void storePlacement(const QGraphicsItem& item, Overlay::Item& element) {
    const QSizeF sceneSize = item.scene() ? item.scene()->sceneRect().size() : QSizeF(-1, -1);
    const QTransform toScene = RescaleTransform(kReferenceSize, sceneSize);
    bool invertible = false;
    QTransform back = toScene.inverted(&invertible);
    if (!invertible)
        back = QTransform();
    const Types::Transform stored = Types::Transform::fromQTransform(item.sceneTransform() * back);
    Types::Transform& target = element.transform;
    target.m11 = stored.m11, target.m12 = stored.m12, target.m13 = stored.m13;
    target.m21 = stored.m21, target.m22 = stored.m22, target.m23 = stored.m23;
    target.m31 = stored.m31, target.m32 = stored.m32, target.m33 = stored.m33;
}

}  // namespace

TitleItem* TitleOverlayProvider::createEditItem(const Overlay::Item& element, const QSizeF& size) const {
    return TitleHelper::createEditItem(element, size);
}

SvgItem* TitleOverlayProvider::createEditItemSvg(const Overlay::Item& element, const QSizeF& size, int duration) const {
    return TitleHelper::createEditItemSvg(element, size, duration);
}

VideoItem* TitleOverlayProvider::createEditItemVideo(const Overlay::Item& element, const QSizeF& size,
                                                     int unused) const {
    return TitleHelper::createEditItemVideo(element, size, unused);
}

void TitleOverlayProvider::storeItem(const TitleItem* item, Overlay::Item& element) const {
    if (!item || !item->document())
        return;
    QTextDocument& document = *item->document();
    const QByteArray html = Serialize::XmlText::withoutInvalidChars(item->toHtmlEx()).toUtf8();
    const QPen outline = ExtractDefaultFormat(document).penProperty(QTextFormat::TextOutline);
    // Loading takes a width of 0 or below as unwrapped, which the document
    // keeps as -1: stored as 0, an unwrapped text reads back as it was.
    const double width = item->textWidth();

    storePlacement(*item, element);
    element.text = html.toStdString();
    element.textWidth = width > 0 ? width : 0;
    const Types::Pen pen = Types::Pen::fromQPen(outline);
    element.outline.color = pen.color;
    element.outline.width = pen.width;
    element.outline.enabled = pen.enabled;
}

void TitleOverlayProvider::storeItem(const SvgItem* item, Overlay::Item& element) const {
    if (!item)
        return;
    storePlacement(*item, element);
    element.text = Serialize::XmlText::withoutInvalidChars(item->toSvgText()).toUtf8().toStdString();
}

void TitleOverlayProvider::storeItem(const VideoItem* item, Overlay::Item& element) const {
    if (!item)
        return;
    storePlacement(*item, element);
}
