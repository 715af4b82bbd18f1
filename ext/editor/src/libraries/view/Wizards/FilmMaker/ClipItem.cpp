#include "view/Wizards/FilmMaker/ClipItem.h"

#include "view/Wizards/FilmMaker/ButtonItem.h"
#include "view/Wizards/FilmMaker/ClipCollectionStyle.h"

#include <interface/Media/File.h>
#include <interface/StaticPreview/ImageObject.h>
#include <interface/Timeline/Clip.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>
#include <settings/Filesystem.h>
#include <view/Timeline/Format.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace FilmMaker {

namespace {

bool hasPictureExtension(const Timeline::Clip* clip) {
    if (!clip->file || !clip->file->path)
        return false;
    return Filesystem::pictureExtensions().contains(QStringLiteral("*.") + QFileInfo(*clip->file->path).suffix());
}

}  // namespace

ClipCollectionScene::ClipItem::ClipItem(const Timeline::Clip* clip)
    : PubSub::Agent("FilmMaker::ClipItem"), clip_(clip), remove_(new ButtonItem(this)),
      pictureExtension_(hasPictureExtension(clip)) {
    clipObserve(clip);
    remove_->hide();
    connect(remove_, &ButtonItem::clicked, this, [this] { emit removeRequested(clip_); });
    takeClip();
    retranslate();
}

ClipCollectionScene::ClipItem::~ClipItem() = default;

void ClipCollectionScene::ClipItem::retranslate() {
    remove_->setToolTip(QCoreApplication::translate("ClipCollectionScene::ClipItem", "Remove"));
}

void ClipCollectionScene::ClipItem::setPreview(const StaticPreview::Object* preview) {
    if (!preview || preview->type != StaticPreview::Object::ImageType)
        return;
    const auto* image = static_cast<const StaticPreview::ImageObject*>(preview)->image;
    setPreviewPicture(image ? QPixmap::fromImage(*image) : QPixmap());
}

void ClipCollectionScene::ClipItem::setCutawayPixmap(const QPixmap& pixmap) {
    cutaway_ = pixmap;
    update();
}

void ClipCollectionScene::ClipItem::takeClip() {
    if (clip_->name)
        setName(*clip_->name);
    setPreview(clip_->preview);
}

void ClipCollectionScene::ClipItem::clipChanged() {
    takeClip();
}

bool ClipCollectionScene::ClipItem::isImage() const {
    if (clip_->file && clip_->file->isOpened && !clip_->broken)
        return clip_->unlimitedDuration;
    return pictureExtension_;
}

const ClipCollectionStyle* ClipCollectionScene::ClipItem::style() const {
    const auto* owner = dynamic_cast<const ClipCollectionScene*>(scene());
    return owner ? owner->style() : nullptr;
}

QRectF ClipCollectionScene::ClipItem::boundingRect() const {
    const ClipCollectionStyle* look = style();
    return look ? QRectF(0, 0, look->clipItemWidth(), look->clipItemHeight()) : QRectF();
}

void ClipCollectionScene::ClipItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget) {
    const ClipCollectionStyle* look = style();
    if (!look)
        return;
    paintPreview(painter, *look);
    paintFooter(painter, widget, *look);
    paintBorder(painter, *look);
}

void ClipCollectionScene::ClipItem::paintPreview(QPainter* painter, const ClipCollectionStyle& look) {
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int pw = look.clipPreviewWidth();
    const int ph = look.clipPreviewHeight();
    const QPixmap& picture = cutaway_.isNull() ? previewPicture() : cutaway_;
    if (!picture.isNull()) {
        painter->drawPixmap(QRectF(0, 0, pw, ph), picture, QRectF(picture.rect()));
        return;
    }
    painter->fillRect(QRect(0, 0, pw, ph), look.clipBackgroundColor());
    const int iw = look.clipBackgroundIconWidth();
    const int ih = look.clipBackgroundIconHeight();
    const QPixmap background = isImage() ? look.clipImageBackground() : look.clipVideoBackground();
    painter->drawPixmap(QRectF((pw - iw) / 2, (ph - ih) / 2, iw, ih), background, QRectF(background.rect()));
    painter->drawPixmap(0, 0, clip_->broken ? look.brokenStatusPixmap() : look.loadingStatusPixmap());
}

void ClipCollectionScene::ClipItem::paintFooter(QPainter* painter, QWidget* widget, const ClipCollectionStyle& look) {
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int b = look.clipBorderWidth();
    const int pw = look.clipPreviewWidth();
    const int ph = look.clipPreviewHeight();
    const int fh = look.clipFooterHeight();
    const int m = look.clipFooterMargins();
    painter->fillRect(QRect(b, ph - b, pw - 2 * b, fh), look.clipFooterColor());
    painter->setPen(QPen(look.clipBorderColorNormal(), 1));
    painter->drawLine(b, ph - 2 * b, pw - b, ph - 2 * b);
    const bool timed = clip_->file && clip_->file->isOpened && !clip_->broken && !clip_->unlimitedDuration;
    const QString duration = timed ? Format::formatFull(clip_->sourceDuration, false) : QString();
    const QFont font = widget ? widget->font() : painter->font();
    painter->setFont(font);
    painter->setPen(widget ? widget->palette().color(QPalette::WindowText) : painter->pen().color());
    painter->drawText(QRect(b - m, ph - b, pw - 2 * b, fh), Qt::AlignRight | Qt::AlignVCenter,
                      QFontMetrics(font).elidedText(duration, Qt::ElideRight, pw - 2 * b));
    const int iw = look.clipIconWidth();
    const int ih = look.clipIconHeight();
    const QPixmap icon = isImage() ? look.clipIconImage() : look.clipIconVideo();
    painter->drawPixmap(QRectF(b + m, (ph - b) + (fh - ih) / 2, iw, ih), icon, QRectF(icon.rect()));
    setToolTip(tileName());
}

void ClipCollectionScene::ClipItem::paintBorder(QPainter* painter, const ClipCollectionStyle& look) {
    const QColor colour = isSelected()  ? look.clipBorderColorSelect()
                          : isHovered() ? look.clipBorderColorHover()
                                        : look.clipBorderColorNormal();
    const int b = look.clipBorderWidth();
    painter->setPen(QPen(colour, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRect(0, 0, look.clipItemWidth() - b, look.clipItemHeight() - b));
}

void ClipCollectionScene::ClipItem::updateButtons() {
    const ClipCollectionStyle* look = style();
    remove_->setStyle(look);
    if (look) {
        const int b = look->clipBorderWidth();
        remove_->setPos(look->clipItemWidth() - b - remove_->boundingRect().width(), b);
    }
    remove_->setVisible(isHovered());
}

}  // namespace FilmMaker
