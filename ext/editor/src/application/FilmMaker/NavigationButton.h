#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QToolButton>

namespace FilmMaker {

// A step button of the film maker's navigation row: a picture per state
// and a line under the button while it is hovered or checked, all given by
// the style sheet.
class NavigationButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(int iconWidth MEMBER iconWidth_)
    Q_PROPERTY(int iconHeight MEMBER iconHeight_)
    Q_PROPERTY(int iconTopMargin MEMBER iconTopMargin_)
    Q_PROPERTY(QString iconNormal MEMBER iconNormal_)
    Q_PROPERTY(QString iconHovered MEMBER iconHovered_)
    Q_PROPERTY(QString iconChecked MEMBER iconChecked_)
    Q_PROPERTY(QString iconDisabled MEMBER iconDisabled_)
    Q_PROPERTY(int lineWidth MEMBER lineWidth_)
    Q_PROPERTY(QColor lineColorHovered MEMBER lineColorHovered_)
    Q_PROPERTY(QColor lineColorChecked MEMBER lineColorChecked_)

public:
    explicit NavigationButton(QWidget* parent = nullptr);

    // The picture path of the present state.
    QString statePath() const;
    const QString& loadedPath() const { return loadedPath_; }
    int loads() const { return loads_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int iconWidth_ = 0;
    int iconHeight_ = 0;
    int iconTopMargin_ = 0;
    QString iconNormal_;
    QString iconHovered_;
    QString iconChecked_;
    QString iconDisabled_;
    int lineWidth_ = 0;
    QColor lineColorHovered_;
    QColor lineColorChecked_;
    bool hovered_ = false;
    QString loadedPath_;
    QImage image_;
    int loads_ = 0;
};

}  // namespace FilmMaker
