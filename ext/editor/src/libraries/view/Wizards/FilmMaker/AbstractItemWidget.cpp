#include "view/Wizards/FilmMaker/AbstractItemWidget.h"

#include <utility>

namespace FilmMaker {

AbstractItemWidget::AbstractItemWidget(QWidget* parent) : QFrame(parent) {}

AbstractItemWidget::~AbstractItemWidget() { edits_.clear(); }

std::deque<AbstractItemWidget::Edit> AbstractItemWidget::takeEdits() {
    std::deque<Edit> taken;
    taken.swap(edits_);
    return taken;
}

void AbstractItemWidget::queueEdit(Edit edit) {
    edits_.push_back(std::move(edit));
    emit commitDataRequested(this);
}

}  // namespace FilmMaker
