#pragma once

#include <QtWidgets/QWidget>

namespace Timeline {
class Object;
}

namespace FilmMaker {

// The base of the film maker's pages: the dialog hands each page the
// timeline it works on through setTimeline.
class AbstractPage : public QWidget {
    Q_OBJECT

public:
    explicit AbstractPage(QWidget* parent = nullptr);
    ~AbstractPage() override;

    // A page that needs a timeline keeps this one; the base ignores it.
    virtual void setTimeline(const Timeline::Object* timeline);
};

}  // namespace FilmMaker
