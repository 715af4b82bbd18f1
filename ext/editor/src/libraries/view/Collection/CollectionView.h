#pragma once

#include "view/Collection/CollectionStyle.h"

#include <QtWidgets/QGraphicsView>

// The view of a collection scene; its style sheet sets the look that the
// scene and items read through CollectionStyle. Previews start 10 x 10
// with one text line, other numbers at 0,
// colours invalid and pictures null until the style sheet sets them.
class CollectionView : public QGraphicsView, public CollectionStyle {
    Q_OBJECT
    Q_PROPERTY(int previewWidth READ previewWidth WRITE setPreviewWidth)
    Q_PROPERTY(int previewHeight READ previewHeight WRITE setPreviewHeight)
    Q_PROPERTY(int textStrings READ textStrings WRITE setTextStrings)
    Q_PROPERTY(int textSpacing READ textSpacing WRITE setTextSpacing)
    Q_PROPERTY(int verticalSpacing READ verticalSpacing WRITE setVerticalSpacing)
    Q_PROPERTY(int horisontalSpacing READ horisontalSpacing WRITE setHorisontalSpacing)
    Q_PROPERTY(int cMarginLeft READ cMarginLeft WRITE setCMarginLeft)
    Q_PROPERTY(int cMarginTop READ cMarginTop WRITE setCMarginTop)
    Q_PROPERTY(int cMarginRight READ cMarginRight WRITE setCMarginRight)
    Q_PROPERTY(int cMarginBottom READ cMarginBottom WRITE setCMarginBottom)
    Q_PROPERTY(QColor textNormalColor READ textNormalColor WRITE setTextNormalColor)
    Q_PROPERTY(QColor textHoverColor READ textHoverColor WRITE setTextHoverColor)
    Q_PROPERTY(QColor textPressedColor READ textPressedColor WRITE setTextPressedColor)
    Q_PROPERTY(QPixmap favIconNormal READ favIconNormal WRITE setFavIconNormal)
    Q_PROPERTY(QPixmap favIconHover READ favIconHover WRITE setFavIconHover)
    Q_PROPERTY(QPixmap favIconActive READ favIconActive WRITE setFavIconActive)
    Q_PROPERTY(int favIconWidth READ favIconWidth WRITE setFavIconWidth)
    Q_PROPERTY(int favIconHeight READ favIconHeight WRITE setFavIconHeight)
    Q_PROPERTY(int favIconMarginH READ favIconMarginH WRITE setFavIconMarginH)
    Q_PROPERTY(int favIconMarginV READ favIconMarginV WRITE setFavIconMarginV)
    Q_PROPERTY(QPixmap removeIconNormal READ removeIconNormal WRITE setRemoveIconNormal)
    Q_PROPERTY(QPixmap removeIconHover READ removeIconHover WRITE setRemoveIconHover)
    Q_PROPERTY(QPixmap removeIconActive READ removeIconActive WRITE setRemoveIconActive)
    Q_PROPERTY(int removeIconWidth READ removeIconWidth WRITE setRemoveIconWidth)
    Q_PROPERTY(int removeIconHeight READ removeIconHeight WRITE setRemoveIconHeight)
    Q_PROPERTY(int removeIconMarginH READ removeIconMarginH WRITE setRemoveIconMarginH)
    Q_PROPERTY(int removeIconMarginV READ removeIconMarginV WRITE setRemoveIconMarginV)
    Q_PROPERTY(QPixmap newItemPixmap READ newItemPixmap WRITE setNewItemPixmap)
    Q_PROPERTY(int newItemWidth READ newItemWidth WRITE setNewItemWidth)
    Q_PROPERTY(int newItemHeight READ newItemHeight WRITE setNewItemHeight)

public:
    explicit CollectionView(QWidget* parent = nullptr);

    int previewWidth() const override { return previewWidth_; }
    void setPreviewWidth(int value) { previewWidth_ = value; }
    int previewHeight() const override { return previewHeight_; }
    void setPreviewHeight(int value) { previewHeight_ = value; }
    int textStrings() const override { return textStrings_; }
    void setTextStrings(int value) { textStrings_ = value; }
    int textSpacing() const override { return textSpacing_; }
    void setTextSpacing(int value) { textSpacing_ = value; }
    int verticalSpacing() const override { return verticalSpacing_; }
    void setVerticalSpacing(int value) { verticalSpacing_ = value; }
    int horisontalSpacing() const override { return horisontalSpacing_; }
    void setHorisontalSpacing(int value) { horisontalSpacing_ = value; }
    int cMarginLeft() const override { return cMarginLeft_; }
    void setCMarginLeft(int value) { cMarginLeft_ = value; }
    int cMarginTop() const override { return cMarginTop_; }
    void setCMarginTop(int value) { cMarginTop_ = value; }
    int cMarginRight() const override { return cMarginRight_; }
    void setCMarginRight(int value) { cMarginRight_ = value; }
    int cMarginBottom() const override { return cMarginBottom_; }
    void setCMarginBottom(int value) { cMarginBottom_ = value; }
    QColor textNormalColor() const override { return textNormalColor_; }
    void setTextNormalColor(const QColor& value) { textNormalColor_ = value; }
    QColor textHoverColor() const override { return textHoverColor_; }
    void setTextHoverColor(const QColor& value) { textHoverColor_ = value; }
    QColor textPressedColor() const override { return textPressedColor_; }
    void setTextPressedColor(const QColor& value) { textPressedColor_ = value; }
    QPixmap favIconNormal() const override { return favIconNormal_; }
    void setFavIconNormal(const QPixmap& value) { favIconNormal_ = value; }
    QPixmap favIconHover() const override { return favIconHover_; }
    void setFavIconHover(const QPixmap& value) { favIconHover_ = value; }
    QPixmap favIconActive() const override { return favIconActive_; }
    void setFavIconActive(const QPixmap& value) { favIconActive_ = value; }
    int favIconWidth() const override { return favIconWidth_; }
    void setFavIconWidth(int value) { favIconWidth_ = value; }
    int favIconHeight() const override { return favIconHeight_; }
    void setFavIconHeight(int value) { favIconHeight_ = value; }
    int favIconMarginH() const override { return favIconMarginH_; }
    void setFavIconMarginH(int value) { favIconMarginH_ = value; }
    int favIconMarginV() const override { return favIconMarginV_; }
    void setFavIconMarginV(int value) { favIconMarginV_ = value; }
    QPixmap removeIconNormal() const override { return removeIconNormal_; }
    void setRemoveIconNormal(const QPixmap& value) { removeIconNormal_ = value; }
    QPixmap removeIconHover() const override { return removeIconHover_; }
    void setRemoveIconHover(const QPixmap& value) { removeIconHover_ = value; }
    QPixmap removeIconActive() const override { return removeIconActive_; }
    void setRemoveIconActive(const QPixmap& value) { removeIconActive_ = value; }
    int removeIconWidth() const override { return removeIconWidth_; }
    void setRemoveIconWidth(int value) { removeIconWidth_ = value; }
    int removeIconHeight() const override { return removeIconHeight_; }
    void setRemoveIconHeight(int value) { removeIconHeight_ = value; }
    int removeIconMarginH() const override { return removeIconMarginH_; }
    void setRemoveIconMarginH(int value) { removeIconMarginH_ = value; }
    int removeIconMarginV() const override { return removeIconMarginV_; }
    void setRemoveIconMarginV(int value) { removeIconMarginV_ = value; }
    QPixmap newItemPixmap() const override { return newItemPixmap_; }
    void setNewItemPixmap(const QPixmap& value) { newItemPixmap_ = value; }
    int newItemWidth() const override { return newItemWidth_; }
    void setNewItemWidth(int value) { newItemWidth_ = value; }
    int newItemHeight() const override { return newItemHeight_; }
    void setNewItemHeight(int value) { newItemHeight_ = value; }

signals:
    // After every resize, once the view has taken its new size.
    void needArrangeItems();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int previewWidth_ = 10;
    int previewHeight_ = 10;
    int textStrings_ = 1;
    int textSpacing_ = 0;
    int verticalSpacing_ = 0;
    int horisontalSpacing_ = 0;
    int cMarginLeft_ = 0;
    int cMarginTop_ = 0;
    int cMarginRight_ = 0;
    int cMarginBottom_ = 0;
    QColor textNormalColor_;
    QColor textHoverColor_;
    QColor textPressedColor_;
    QPixmap favIconNormal_;
    QPixmap favIconHover_;
    QPixmap favIconActive_;
    int favIconWidth_ = 0;
    int favIconHeight_ = 0;
    int favIconMarginH_ = 0;
    int favIconMarginV_ = 0;
    QPixmap removeIconNormal_;
    QPixmap removeIconHover_;
    QPixmap removeIconActive_;
    int removeIconWidth_ = 0;
    int removeIconHeight_ = 0;
    int removeIconMarginH_ = 0;
    int removeIconMarginV_ = 0;
    QPixmap newItemPixmap_;
    int newItemWidth_ = 0;
    int newItemHeight_ = 0;
};
