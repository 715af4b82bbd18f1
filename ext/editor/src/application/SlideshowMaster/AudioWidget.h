#pragma once

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

#include <memory>

class KSliderThumb;
class Ui_AudioWidget;

// The row of one music track in the music list: shows the row's roles and
// sends every user action to the model as a change or removal request of
// its index; never edits the slideshow itself.
class AudioWidget : public QWidget {
    Q_OBJECT

public:
    AudioWidget(const QModelIndex& index, QWidget* parent = nullptr);
    ~AudioWidget() override;

    // Shows the row's roles; sends nothing back.
    void updateView();

Q_SIGNALS:
    void removeRequested(const QModelIndex& index);
    void changeRequested(const QModelIndex& index, int role, QVariant value);

public Q_SLOTS:
    void remove();
    void togglePlaying();
    void setVolume(int step);
    void showVolumeTooltip(int step);
    void setPosition(qint64 time);
    void toogleLeftBorder(int checkState);
    void toogleRightBorder(int checkState);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Unticks both boxes when the markers crossed.
    void checkBordersValidity();
    void highlightKeptPart();
    QVariant role(int role) const;

    std::unique_ptr<Ui_AudioWidget> ui;
    QPersistentModelIndex index;
    bool updatingTime = false;
    bool updatingVolume = false;
    KSliderThumb* leftThumb = nullptr;
    KSliderThumb* rightThumb = nullptr;
};
