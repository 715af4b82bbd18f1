#include "FilmMaker/AbstractPage.h"

namespace FilmMaker {

AbstractPage::AbstractPage(QWidget* parent) : QWidget(parent) {}

AbstractPage::~AbstractPage() = default;

void AbstractPage::setTimeline(const Timeline::Object*) {}

}  // namespace FilmMaker
