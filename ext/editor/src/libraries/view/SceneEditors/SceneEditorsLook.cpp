// The scene tools' own style sheet joins the program's sheets when the
// program starts.
#include <appshell/StyleSheets.h>

namespace {

const bool added = [] {
    Korvel::App::AddOwnStyleSheet(QStringLiteral(":/SceneEditors/sceneeditors.qss"));
    return true;
}();

}  // namespace
