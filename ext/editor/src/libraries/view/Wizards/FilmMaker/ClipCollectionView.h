#pragma once

#include "view/Wizards/FilmMaker/ClipCollectionStyle.h"
#include "view/Wizards/TileGrid/View.h"

namespace FilmMaker {

// The graphics view of the clip collection and its style, set by the look's
// style sheet through the properties below. The invitation picture is read
// from its path template, whose %1 becomes the look's current locale.
class ClipCollectionView : public TileGrid::View, public ClipCollectionStyle {
    Q_OBJECT
    Q_PROPERTY(QString invitationPixmapPath READ invitationPixmapPath WRITE setInvitationPixmapPath)
    Q_PROPERTY(QPixmap invitationPixmap READ invitationPixmap)
    Q_PROPERTY(int clipBackgroundIconWidth READ clipBackgroundIconWidth WRITE setClipBackgroundIconWidth)
    Q_PROPERTY(int clipBackgroundIconHeight READ clipBackgroundIconHeight WRITE setClipBackgroundIconHeight)
    Q_PROPERTY(QColor clipBackgroundColor READ clipBackgroundColor WRITE setClipBackgroundColor)
    Q_PROPERTY(QPixmap clipImageBackground READ clipImageBackground WRITE setClipImageBackground)
    Q_PROPERTY(QPixmap clipVideoBackground READ clipVideoBackground WRITE setClipVideoBackground)
    Q_PROPERTY(QColor clipFooterColor READ clipFooterColor WRITE setClipFooterColor)
    Q_PROPERTY(QColor clipBorderColorNormal READ clipBorderColorNormal WRITE setClipBorderColorNormal)
    Q_PROPERTY(QColor clipBorderColorHover READ clipBorderColorHover WRITE setClipBorderColorHover)
    Q_PROPERTY(QColor clipBorderColorSelect READ clipBorderColorSelect WRITE setClipBorderColorSelect)
    Q_PROPERTY(int clipItemWidth READ clipItemWidth WRITE setClipItemWidth)
    Q_PROPERTY(int clipItemHeight READ clipItemHeight WRITE setClipItemHeight)
    Q_PROPERTY(int clipSpacing READ clipSpacing WRITE setClipSpacing)
    Q_PROPERTY(int clipBorderWidth READ clipBorderWidth WRITE setClipBorderWidth)
    Q_PROPERTY(int borderSpacing READ borderSpacing WRITE setBorderSpacing)
    Q_PROPERTY(int clipPreviewWidth READ clipPreviewWidth WRITE setClipPreviewWidth)
    Q_PROPERTY(int clipPreviewHeight READ clipPreviewHeight WRITE setClipPreviewHeight)
    Q_PROPERTY(int clipFooterHeight READ clipFooterHeight WRITE setClipFooterHeight)
    Q_PROPERTY(int clipFooterMargins READ clipFooterMargins WRITE setClipFooterMargins)
    Q_PROPERTY(int clipIconWidth READ clipIconWidth WRITE setClipIconWidth)
    Q_PROPERTY(int clipIconHeight READ clipIconHeight WRITE setClipIconHeight)
    Q_PROPERTY(QPixmap clipIconVideo READ clipIconVideo WRITE setClipIconVideo)
    Q_PROPERTY(QPixmap clipIconImage READ clipIconImage WRITE setClipIconImage)
    Q_PROPERTY(QPixmap removePixmapNormal READ removePixmapNormal WRITE setRemovePixmapNormal)
    Q_PROPERTY(QPixmap removePixmapHover READ removePixmapHover WRITE setRemovePixmapHover)
    Q_PROPERTY(QPixmap removePixmapActive READ removePixmapActive WRITE setRemovePixmapActive)
    Q_PROPERTY(int removeWidth READ removeWidth WRITE setRemoveWidth)
    Q_PROPERTY(int removeHeight READ removeHeight WRITE setRemoveHeight)

public:
    explicit ClipCollectionView(QWidget* parent = nullptr);

    QString invitationPixmapPath() const { return invitationPixmapPath_; }
    void setInvitationPixmapPath(const QString& value) { invitationPixmapPath_ = value; }
    QPixmap invitationPixmap() const override;

    int clipBackgroundIconWidth() const override { return clipBackgroundIconWidth_; }
    int clipBackgroundIconHeight() const override { return clipBackgroundIconHeight_; }
    QColor clipBackgroundColor() const override { return clipBackgroundColor_; }
    QPixmap clipImageBackground() const override { return clipImageBackground_; }
    QPixmap clipVideoBackground() const override { return clipVideoBackground_; }
    QColor clipFooterColor() const override { return clipFooterColor_; }
    QColor clipBorderColorNormal() const override { return clipBorderColorNormal_; }
    QColor clipBorderColorHover() const override { return clipBorderColorHover_; }
    QColor clipBorderColorSelect() const override { return clipBorderColorSelect_; }
    int clipItemWidth() const override { return clipItemWidth_; }
    int clipItemHeight() const override { return clipItemHeight_; }
    int clipSpacing() const override { return clipSpacing_; }
    int clipBorderWidth() const override { return clipBorderWidth_; }
    int borderSpacing() const override { return borderSpacing_; }
    int clipPreviewWidth() const override { return clipPreviewWidth_; }
    int clipPreviewHeight() const override { return clipPreviewHeight_; }
    int clipFooterHeight() const override { return clipFooterHeight_; }
    int clipFooterMargins() const override { return clipFooterMargins_; }
    int clipIconWidth() const override { return clipIconWidth_; }
    int clipIconHeight() const override { return clipIconHeight_; }
    QPixmap clipIconVideo() const override { return clipIconVideo_; }
    QPixmap clipIconImage() const override { return clipIconImage_; }
    QPixmap removePixmapNormal() const override { return removePixmapNormal_; }
    QPixmap removePixmapHover() const override { return removePixmapHover_; }
    QPixmap removePixmapActive() const override { return removePixmapActive_; }
    int removeWidth() const override { return removeWidth_; }
    int removeHeight() const override { return removeHeight_; }

    void setClipBackgroundIconWidth(int value) { clipBackgroundIconWidth_ = value; }
    void setClipBackgroundIconHeight(int value) { clipBackgroundIconHeight_ = value; }
    void setClipBackgroundColor(const QColor& value) { clipBackgroundColor_ = value; }
    void setClipImageBackground(const QPixmap& value) { clipImageBackground_ = value; }
    void setClipVideoBackground(const QPixmap& value) { clipVideoBackground_ = value; }
    void setClipFooterColor(const QColor& value) { clipFooterColor_ = value; }
    void setClipBorderColorNormal(const QColor& value) { clipBorderColorNormal_ = value; }
    void setClipBorderColorHover(const QColor& value) { clipBorderColorHover_ = value; }
    void setClipBorderColorSelect(const QColor& value) { clipBorderColorSelect_ = value; }
    void setClipItemWidth(int value) { clipItemWidth_ = value; }
    void setClipItemHeight(int value) { clipItemHeight_ = value; }
    void setClipSpacing(int value) { clipSpacing_ = value; }
    void setClipBorderWidth(int value) { clipBorderWidth_ = value; }
    void setBorderSpacing(int value) { borderSpacing_ = value; }
    void setClipPreviewWidth(int value) { clipPreviewWidth_ = value; }
    void setClipPreviewHeight(int value) { clipPreviewHeight_ = value; }
    void setClipFooterHeight(int value) { clipFooterHeight_ = value; }
    void setClipFooterMargins(int value) { clipFooterMargins_ = value; }
    void setClipIconWidth(int value) { clipIconWidth_ = value; }
    void setClipIconHeight(int value) { clipIconHeight_ = value; }
    void setClipIconVideo(const QPixmap& value) { clipIconVideo_ = value; }
    void setClipIconImage(const QPixmap& value) { clipIconImage_ = value; }
    void setRemovePixmapNormal(const QPixmap& value) { removePixmapNormal_ = value; }
    void setRemovePixmapHover(const QPixmap& value) { removePixmapHover_ = value; }
    void setRemovePixmapActive(const QPixmap& value) { removePixmapActive_ = value; }
    void setRemoveWidth(int value) { removeWidth_ = value; }
    void setRemoveHeight(int value) { removeHeight_ = value; }

    int gridOrigin() const override { return borderSpacing_; }
    int gridSpacing() const override { return clipSpacing_; }
    QSize tileSize() const override { return QSize(clipItemWidth_, clipItemHeight_); }

private:
    QString invitationPixmapPath_;
    int clipBackgroundIconWidth_ = 0;
    int clipBackgroundIconHeight_ = 0;
    QColor clipBackgroundColor_;
    QPixmap clipImageBackground_;
    QPixmap clipVideoBackground_;
    QColor clipFooterColor_{255, 255, 0, 255};
    QColor clipBorderColorNormal_;
    QColor clipBorderColorHover_;
    QColor clipBorderColorSelect_;
    int clipItemWidth_ = 100;
    int clipItemHeight_ = 100;
    int clipSpacing_ = 10;
    int clipBorderWidth_ = 0;
    int borderSpacing_ = 0;
    int clipPreviewWidth_ = 160;
    int clipPreviewHeight_ = 90;
    int clipFooterHeight_ = 20;
    int clipFooterMargins_ = 0;
    int clipIconWidth_ = 0;
    int clipIconHeight_ = 0;
    QPixmap clipIconVideo_;
    QPixmap clipIconImage_;
    QPixmap removePixmapNormal_;
    QPixmap removePixmapHover_;
    QPixmap removePixmapActive_;
    int removeWidth_ = 0;
    int removeHeight_ = 0;
};

}  // namespace FilmMaker
