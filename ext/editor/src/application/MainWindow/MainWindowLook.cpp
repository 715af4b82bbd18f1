// The main window's own style sheet joins the program's sheets when the
// program starts.
#include <appshell/StyleSheets.h>

namespace {

const bool added = [] {
    Korvel::App::AddOwnStyleSheet(QStringLiteral(":/MainWindow/mainwindow.qss"));
    return true;
}();

}  // namespace
