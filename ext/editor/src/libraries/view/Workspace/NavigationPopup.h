#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtWidgets/QDialog>

#include <memory>

class NavigationButton;
class QListWidgetItem;

// The pop-up list of the navigation buttons that do not fit the column;
// the chosen one is `selected` once the pop-up returns.
class NavigationPopup : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iconWidth MEMBER iconWidth_)
    Q_PROPERTY(int iconHeight MEMBER iconHeight_)

public:
    explicit NavigationPopup(QWidget* parent = nullptr);
    ~NavigationPopup() override;

    // One item per button, in order, with the button's name and thumbnail.
    void setButtons(const QList<NavigationButton*>& buttons);
    // Opens the pop-up at the global position and returns when it closes.
    void execOn(const QPoint& globalPosition);
    // The chosen button; null until one is chosen.
    NavigationButton* selected() const { return selected_; }

public slots:
    void select(QListWidgetItem* item);
    // The items take their buttons' current names.
    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    NavigationButton* selected_ = nullptr;
    int iconWidth_ = 10;
    int iconHeight_ = 10;
};
