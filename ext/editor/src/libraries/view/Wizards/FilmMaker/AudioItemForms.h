#pragma once

class KLabel;
class KTimelineSlider;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace FilmMaker::Ui {

// The parts that both music item forms share: the name, the play button
// and a stack of the time slider (playing page) and a busy bar (waiting page).
struct AudioItemParts {
    QGridLayout* gridLayout = nullptr;
    QToolButton* playButton = nullptr;
    KLabel* nameLabel = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* playingPage = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    KTimelineSlider* timeSlider = nullptr;
    QWidget* waitingPage = nullptr;
    QProgressBar* progressBar = nullptr;

protected:
    // The stack with its two pages; the waiting page's layout has the margins.
    void setupStack(QWidget* form, QHBoxLayout*& waitingLayout, int left, int right);
    void setupName(QWidget* form);
};

// A row of the user's own music: with a remove button and the length.
struct AudioPlaybackWidget : AudioItemParts {
    QToolButton* deleteButton = nullptr;
    QWidget* horizontalWidget = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    KLabel* durationLabel = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;

    void setupUi(QFrame* form);
    void retranslateUi(QFrame* form);
};

// A row of a theme category: with a throw-over button and a loading label.
struct AudioThemeWidget : AudioItemParts {
    QToolButton* throwButton = nullptr;
    QLabel* loadLabel = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;

    void setupUi(QFrame* form);
    void retranslateUi(QFrame* form);
};

}  // namespace FilmMaker::Ui
