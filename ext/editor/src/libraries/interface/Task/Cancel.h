#pragma once

#include <interface/Task/Object.h>

namespace Task {

// Stops a cancelled job: thrown from its next progress report.
class Object::Cancel {};

}  // namespace Task
