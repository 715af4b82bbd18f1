#pragma once

#include <memory>

namespace Dialog {

class IDialogStrategy;

// Makes the strategy of one dialog call. GUI thread only.
class DialogProvider {
public:
    // A new strategy at every call: fixed answers in the autotest mode,
    // message boxes otherwise.
    static std::shared_ptr<IDialogStrategy> instance();

private:
    friend void initialize(bool autotest);

    static bool m_isAutotest;
};

}  // namespace Dialog
