// The film maker's own style sheet joins the program's sheets when the
// program starts.
#include <appshell/StyleSheets.h>

namespace {

const bool added = [] {
    Korvel::App::AddOwnStyleSheet(QStringLiteral(":/FilmMaker/filmmaker.qss"));
    return true;
}();

}  // namespace
