#pragma once

#include "view/Wizards/FilmMaker/AudioWidget.h"

#include <QtCore/QString>

#include <memory>

class QMovie;
class QTimer;

namespace FilmMaker {

// A row of the user's own music, with its length and a remove button.
class AudioPlaybackWidget : public AudioWidget<Ui::AudioPlaybackWidget> {
    Q_OBJECT

public:
    explicit AudioPlaybackWidget(QWidget* parent = nullptr);

public slots:
    // Removes the row from the model.
    void remove();

protected:
    void innerUpdate(const QModelIndex& index) override;
};

// A row of a theme category, with a throw-over button that takes the sample
// into the user's list and a loading animation while its file is fetched.
class AudioThemeWidget : public AudioWidget<Ui::AudioThemeWidget> {
    Q_OBJECT
    Q_PROPERTY(QString loadGif READ loadGif WRITE setLoadGif)

public:
    explicit AudioThemeWidget(QWidget* parent = nullptr);
    ~AudioThemeWidget() override;

    QString loadGif() const;
    void setLoadGif(const QString& path);
    const QTimer& animationTimer() const { return *timer_; }

public slots:
    void throwOver();

protected:
    void innerUpdate(const QModelIndex& index) override;

private:
    std::unique_ptr<QMovie> movie_;
    std::unique_ptr<QTimer> timer_;
};

class PlaybackWidgetFactory : public IItemWidgetFactory {
public:
    AbstractItemWidget* createItemWidget(QWidget* parent) override { return new AudioPlaybackWidget(parent); }
};

class ThemeWidgetFactory : public IItemWidgetFactory {
public:
    AbstractItemWidget* createItemWidget(QWidget* parent) override { return new AudioThemeWidget(parent); }
};

}  // namespace FilmMaker
