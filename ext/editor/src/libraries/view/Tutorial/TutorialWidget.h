#pragma once

#include "Callout.h"

#include <QtCore/QMap>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QLabel;

// The base of the tutorial overlays: shades its parent window except for
// holes over the controls it explains, outlined in the highlight colour,
// with text callouts beside them and a close button under the right end of
// the menu bar. Callouts cover neither one another, nor the close button,
// nor the highlighted controls they stand beside. Controls are found once,
// at construction, by their `tutorialID` property among the parent's
// descendants; their rectangles are worked out anew at every paint. A
// native window inside the parent (the player's picture) would lie above
// the shade: it is hidden while the overlay shows.
class TutorialWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor)

public:
    // `parent` is required: the window whose controls the overlay explains.
    explicit TutorialWidget(QWidget* parent);
    ~TutorialWidget() override;

    QColor shadowColor() const;
    void setShadowColor(const QColor& color);
    QColor highlightColor() const;
    void setHighlightColor(const QColor& color);

    // Collects `widget` and its descendants that carry a tutorial id.
    void parse(QWidget* widget);
    void highlightWidget(const QString& id, QWidget* widget);
    // The found widgets of the ids, in order; unknown ids are skipped.
    void highlightWidgets(const QStringList& ids);
    void highlightRect(const QString& id, const std::function<QRect()>& function);
    // The rectangle registered under the id as it is now; empty for none.
    QRect rectByID(const QString& id) const;
    // The widget's contents rectangle in the parent window's coordinates.
    QRect mapRectToParent(const QWidget* widget) const;
    QWidget* findTutorialWidget(const QString& id) const;

public slots:
    // The name the usage statistics report the overlay's closing under.
    virtual QString tutorialName() const;
    // Places the close button; pages then place their callouts.
    virtual void adjustPositions();
    // Sets the callout texts.
    virtual void retranslate();

protected:
    // The highlight registered under the id with its outline; empty for none.
    QRect outlinedRect(const QString& id) const;
    // Moves the callout to the first of `spots` (rectangles of its size)
    // that lies inside the overlay and covers neither a highlighted control
    // (but those holding `target`), the close button, a callout placed
    // before it since the close button was, nor any of `avoid`; to the one
    // covering least when none is free.
    void placeCallout(QLabel* callout, const QList<QRect>& spots, const QRect& target,
                      const QList<QRect>& avoid = {});
    // The same at the callout's size hint on the first free of `sides` of
    // `target`.
    void placeCallout(QLabel* callout, const QRect& target, std::initializer_list<Callout::Side> sides,
                      const QList<QRect>& avoid = {});

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
