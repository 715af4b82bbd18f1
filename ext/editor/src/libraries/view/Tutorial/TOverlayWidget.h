#pragma once

#include <QtCore/QEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QWidget>

// A tutorial page that covers its parent widget: it sits at the parent's
// origin, takes the parent's size on every resize and stays above the
// parent's other children, also those added later.
template <class Page>
class TOverlayWidget : public Page {
public:
    explicit TOverlayWidget(QWidget* parent) : Page(parent) {
        if (!parent)
            return;
        parent->installEventFilter(this);
        this->raise();
        this->resize(parent->size());
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::ParentChange) {
            if (QWidget* parent = this->parentWidget()) {
                parent->installEventFilter(this);
                this->raise();
            }
        } else if (event->type() == QEvent::ParentAboutToChange) {
            if (QWidget* parent = this->parentWidget())
                parent->removeEventFilter(this);
        }
        return QWidget::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == this->parentWidget()) {
            if (event->type() == QEvent::ChildAdded)
                this->raise();
            else if (event->type() == QEvent::Resize)
                this->resize(static_cast<QResizeEvent*>(event)->size());
        }
        return Page::eventFilter(watched, event);
    }
};
