#pragma once

#include "view/Wizards/Slideshow/SlideCollectionStyle.h"
#include "view/Wizards/TileGrid/View.h"

// The graphics view of the slide strip and its style, set by the look's
// style sheet through the properties below.
class SlideCollectionView : public TileGrid::View, public SlideCollectionStyle {
    Q_OBJECT
    Q_PROPERTY(QPixmap invitationPixmap READ invitationPixmap WRITE setInvitationPixmap)
    Q_PROPERTY(QPixmap slidePreviewStub READ slidePreviewStub WRITE setSlidePreviewStub)
    Q_PROPERTY(QColor slideFooterColor READ slideFooterColor WRITE setSlideFooterColor)
    Q_PROPERTY(QColor slideSelectedColor READ slideSelectedColor WRITE setSlideSelectedColor)
    Q_PROPERTY(int slideSpacing READ slideSpacing WRITE setSlideSpacing)
    Q_PROPERTY(int slidePreviewWidth READ slidePreviewWidth WRITE setSlidePreviewWidth)
    Q_PROPERTY(int slidePreviewHeight READ slidePreviewHeight WRITE setSlidePreviewHeight)
    Q_PROPERTY(int slideFooterHeight READ slideFooterHeight WRITE setSlideFooterHeight)
    Q_PROPERTY(QPixmap rotatePixmap READ rotatePixmap WRITE setRotatePixmap)
    Q_PROPERTY(QPixmap removePixmap READ removePixmap WRITE setRemovePixmap)

public:
    explicit SlideCollectionView(QWidget* parent = nullptr);

    QPixmap invitationPixmap() const override { return invitation_; }
    QPixmap slidePreviewStub() const override { return stub_; }
    QColor slideFooterColor() const override { return footer_; }
    QColor slideSelectedColor() const override { return selected_; }
    int slideSpacing() const override { return spacing_; }
    int slidePreviewWidth() const override { return previewWidth_; }
    int slidePreviewHeight() const override { return previewHeight_; }
    int slideFooterHeight() const override { return footerHeight_; }
    QPixmap rotatePixmap() const override { return rotate_; }
    QPixmap removePixmap() const override { return remove_; }

    void setInvitationPixmap(const QPixmap& value) { invitation_ = value; }
    void setSlidePreviewStub(const QPixmap& value) { stub_ = value; }
    void setSlideFooterColor(const QColor& value) { footer_ = value; }
    void setSlideSelectedColor(const QColor& value) { selected_ = value; }
    void setSlideSpacing(int value) { spacing_ = value; }
    void setSlidePreviewWidth(int value) { previewWidth_ = value; }
    void setSlidePreviewHeight(int value) { previewHeight_ = value; }
    void setSlideFooterHeight(int value) { footerHeight_ = value; }
    void setRotatePixmap(const QPixmap& value) { rotate_ = value; }
    void setRemovePixmap(const QPixmap& value) { remove_ = value; }

    int gridOrigin() const override { return spacing_; }
    int gridSpacing() const override { return spacing_; }
    QSize tileSize() const override { return QSize(previewWidth_, previewHeight_); }

private:
    QPixmap invitation_;
    QPixmap stub_;
    QColor footer_{255, 255, 0, 255};
    QColor selected_{255, 255, 0, 255};
    int spacing_ = 10;
    int previewWidth_ = 160;
    int previewHeight_ = 90;
    int footerHeight_ = 20;
    QPixmap rotate_;
    QPixmap remove_;
};
