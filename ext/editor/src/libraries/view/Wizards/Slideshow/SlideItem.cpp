#include "view/Wizards/Slideshow/SlideItem.h"

#include "view/Wizards/Slideshow/ButtonItem.h"
#include "view/Wizards/Slideshow/SlideCollectionStyle.h"

#include <interface/Slideshow/Slide.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

SlideCollectionScene::SlideItem::SlideItem(const Slideshow::Slide* slide)
    : PubSub::Agent("SlideItem"), slide_(slide), rotate_(new ButtonItem(this)), remove_(new ButtonItem(this)) {
    slideObserve(slide);
    rotate_->hide();
    remove_->hide();
    connect(rotate_, &ButtonItem::clicked, this, [this] { emit rotateRequested(slide_); });
    connect(remove_, &ButtonItem::clicked, this, [this] { emit removeRequested(slide_); });
    takeSlide();
    retranslate();
}

SlideCollectionScene::SlideItem::~SlideItem() = default;

void SlideCollectionScene::SlideItem::retranslate() {
    rotate_->setToolTip(QCoreApplication::translate("SlideCollectionScene::SlideItem", "Rotate"));
    remove_->setToolTip(QCoreApplication::translate("SlideCollectionScene::SlideItem", "Remove"));
}

void SlideCollectionScene::SlideItem::takeSlide() {
    if (slide_->name)
        setName(*slide_->name);
    if (slide_->preview)
        setPreview(QPixmap::fromImage(*slide_->preview));
}

void SlideCollectionScene::SlideItem::slideChanged() {
    takeSlide();
}

const SlideCollectionStyle* SlideCollectionScene::SlideItem::style() const {
    const auto* owner = dynamic_cast<const SlideCollectionScene*>(scene());
    return owner ? owner->style() : nullptr;
}

QRectF SlideCollectionScene::SlideItem::boundingRect() const {
    const SlideCollectionStyle* look = style();
    return look ? QRectF(0, 0, look->slidePreviewWidth(), look->slidePreviewHeight()) : QRectF();
}

void SlideCollectionScene::SlideItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget) {
    const SlideCollectionStyle* look = style();
    if (!look)
        return;
    const int pw = look->slidePreviewWidth();
    const int ph = look->slidePreviewHeight();
    const int fh = look->slideFooterHeight();
    const QPixmap picture = previewPicture().isNull() ? look->slidePreviewStub() : previewPicture();
    painter->drawPixmap(QRectF(0, 0, pw, ph), picture, QRectF(picture.rect()));
    if (isHovered()) {
        const QRectF footer(0, ph - fh, pw, fh);
        painter->fillRect(footer, look->slideFooterColor());
        const QFontMetrics metrics(widget ? widget->font() : painter->font());
        const QString elided = metrics.elidedText(tileName(), Qt::ElideRight, pw);
        painter->drawText(footer, Qt::AlignCenter, elided);
        setToolTip(elided == tileName() ? QString() : tileName());
    }
    if (isSelected() || isHovered()) {
        painter->setPen(QPen(look->slideSelectedColor(), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(0, 0, pw, ph));
    }
    if (previewPicture().isNull())
        painter->drawPixmap(0, 0, slide_->isBroken ? look->brokenStatusPixmap() : look->loadingStatusPixmap());
}

void SlideCollectionScene::SlideItem::updateButtons() {
    const SlideCollectionStyle* look = style();
    if (!look)
        return;
    rotate_->setPixmap(look->rotatePixmap());
    remove_->setPixmap(look->removePixmap());
    const QPointF centre(look->slidePreviewWidth() / 2, (look->slidePreviewHeight() - look->slideFooterHeight()) / 2);
    const QPointF place = centre - remove_->boundingRect().center();
    rotate_->setPos(place);
    remove_->setPos(place);
    if (!slide_->isBroken) {
        const qreal shift = (remove_->boundingRect().width() + look->buttonSpacing()) / 2;
        remove_->moveBy(shift, 0);
        rotate_->moveBy(-shift, 0);
    }
    remove_->setVisible(isHovered());
    rotate_->setVisible(isHovered() && !slide_->isBroken);
}
