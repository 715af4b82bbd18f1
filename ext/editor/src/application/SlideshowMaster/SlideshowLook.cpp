// The slideshow wizard's own style sheet joins the program's sheets when the
// program starts.
#include <appshell/StyleSheets.h>

namespace {

const bool added = [] {
    Korvel::App::AddOwnStyleSheet(QStringLiteral(":/Slideshow/slideshow.qss"));
    return true;
}();

}  // namespace
