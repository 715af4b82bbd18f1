#pragma once

#include <interface/Task/Object.h>

namespace Task {

// Handed to a running job. report() takes the fraction done (0 to 1; other
// values are ignored) and throws Object::Cancel once the task has been
// cancelled or removed.
class Object::Reporter {
public:
    virtual ~Reporter() = default;
    virtual void report(double progress) = 0;
};

}  // namespace Task
