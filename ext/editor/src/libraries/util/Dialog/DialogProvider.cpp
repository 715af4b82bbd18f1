#include "util/Dialog/DialogProvider.h"

#include "util/Dialog/DialogStrategy.h"
#include "util/Dialog/DialogStrategyEmpty.h"

namespace Dialog {

bool DialogProvider::m_isAutotest = false;

std::shared_ptr<IDialogStrategy> DialogProvider::instance() {
    if (m_isAutotest)
        return std::make_shared<DialogStrategyEmpty>();
    return std::make_shared<DialogStrategy>();
}

}  // namespace Dialog
