#pragma once

#include "view/Wizards/FilmMaker/AbstractItemWidget.h"
#include "view/Wizards/FilmMaker/AudioItemForms.h"

#include <util/Scheduler.h>

#include <QtCore/QModelIndex>

class QEvent;

namespace FilmMaker {

// The item widget of one music row over its form: it shows the row's play
// state and playhead and turns clicks and slider drags into edits of the
// row. The page switch to the busy bar is deferred by 500 ms so that a
// quick answer to a play request never shows it.
template <class Form>
class AudioWidget : public AbstractItemWidget {
public:
    explicit AudioWidget(QWidget* parent = nullptr);

    void updateView(const QModelIndex& index) override;
    void updatePlayingView(const QModelIndex& index);
    // Shows the busy bar while a request waits, else the slider.
    void loading();
    void togglePlaying();
    void setPosition(long long position);

    const Form& form() const { return ui; }

protected:
    virtual void innerUpdate(const QModelIndex& index) = 0;
    void changeEvent(QEvent* event) override;

    Form ui;
    int state = 1;
    bool updatingView = false;

private:
    Korvel::Util::Scheduler<AudioWidget> loadingScheduler;
};

extern template class AudioWidget<Ui::AudioPlaybackWidget>;
extern template class AudioWidget<Ui::AudioThemeWidget>;

}  // namespace FilmMaker
