#include "qtaids/LambdaQt4.h"

namespace Korvel::Util {

LambdaQt4::LambdaQt4(std::function<void()> function, QObject* parent)
    : QObject(parent), function_(std::move(function)) {}

void LambdaQt4::execute() {
    if (!function_)
        return;
    // Taken out first: the function may delete the parent, and with it this.
    std::function<void()> function = std::move(function_);
    function_ = nullptr;
    deleteLater();
    function();
}

}  // namespace Korvel::Util
