#include "interface/Effect/Bounded.h"

#include <glog/logging.h>

namespace Effect::Details {

template <class Number>
void logClamped(const char* key, Number stored, Number lowest, Number highest, Number kept) {
    LOG(WARNING) << "Effect parameter \"" << key << "\" stored as " << stored << " is out of its range "
                 << lowest << " to " << highest << "; using " << kept;
}

template void logClamped<double>(const char*, double, double, double, double);
template void logClamped<long long>(const char*, long long, long long, long long, long long);

}  // namespace Effect::Details
