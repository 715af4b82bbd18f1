// The timeline's own style sheet joins the program's sheets when the
// program starts.
#include <appshell/StyleSheets.h>

namespace {

const bool added = [] {
    Korvel::App::AddOwnStyleSheet(QStringLiteral(":/Timeline/timeline.qss"));
    return true;
}();

}  // namespace
