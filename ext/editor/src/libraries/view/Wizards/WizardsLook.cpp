// The wizards' tile grids' own style sheet joins the program's sheets when
// the program starts.
#include <appshell/StyleSheets.h>

namespace {

const bool added = [] {
    Korvel::App::AddOwnStyleSheet(QStringLiteral(":/Wizards/wizards.qss"));
    return true;
}();

}  // namespace
