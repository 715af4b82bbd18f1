#include "interface/Effect/Bounded.h"

#include <glog/logging.h>

namespace Effect::Details {

void logClamped(const char* key, double stored, double lowest, double highest, double kept) {
    LOG(WARNING) << "Effect parameter \"" << key << "\" stored as " << stored << " is out of its range "
                 << lowest << " to " << highest << "; using " << kept;
}

}  // namespace Effect::Details
