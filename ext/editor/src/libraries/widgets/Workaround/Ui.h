#pragma once

class QWidget;

namespace Workaround {

// Settles focus frames, window buttons and a few widget behaviours of a
// window or panel once it is built.
class Ui {
public:
    static void apply(QWidget* root);
};

}  // namespace Workaround
