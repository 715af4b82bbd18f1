#include "interface/Report/Object.h"

namespace Report {

const Object* Reporter::globalReport() {
    static const Object* const channel = new Object();
    return channel;
}

}  // namespace Report
