#pragma once

#include <QtCore/QPersistentModelIndex>
#include <QtGui/QMovie>
#include <QtWidgets/QFrame>

#include <memory>

class QLabel;
class QToolButton;

namespace Korvel::Gui {
class ExtendedLabel;
}

// The form of a category row of a downloadable collection.
class Ui_CategoryItemWidget {
public:
    class QHBoxLayout* horizontalLayout_2 = nullptr;
    Korvel::Gui::ExtendedLabel* name = nullptr;
    QFrame* controlsFrame = nullptr;
    class QHBoxLayout* horizontalLayout = nullptr;
    QLabel* errorLabel = nullptr;
    QLabel* progressLabel = nullptr;
    QToolButton* downloadButton = nullptr;

    void setupUi(QFrame* widget);
    void retranslateUi(QFrame* widget);
};

// One category row of a downloadable collection: its name, and while the
// row is selected and its category can be downloaded, a download button,
// an animation while it downloads and a mark when that failed.
class CategoryItemWidget : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString loadGif READ loadGif WRITE setLoadGif)
    Q_PROPERTY(QString selectedLoadGif READ selectedLoadGif WRITE setSelectedLoadGif)

public:
    CategoryItemWidget(const QModelIndex& index, QWidget* parent);
    ~CategoryItemWidget() override;

    void updateState();
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // The animation shown: the hovered one or the normal one.
    void showHoverAnimation(bool hovered);

    QString loadGif() const;
    void setLoadGif(const QString& file);
    QString selectedLoadGif() const;
    void setSelectedLoadGif(const QString& file);

signals:
    void downloadRequested(QWidget* widget);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui_CategoryItemWidget> ui_;
    bool selected_ = false;
    QMovie loadMovie_;
    QMovie selectedLoadMovie_;
    QPersistentModelIndex index_;
};
