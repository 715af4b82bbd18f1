// The edit strip's and the navigation column's own style sheet joins the
// program's sheets when the program starts.
#include <appshell/StyleSheets.h>

namespace {

const bool added = [] {
    Korvel::App::AddOwnStyleSheet(QStringLiteral(":/Workspace/workspace.qss"));
    return true;
}();

}  // namespace
