#pragma once

#include <interface/Types/String.h>

namespace Korvel::Proc {
class ProcessingError;
}

namespace Error {

// The activity in which a processing error happened; it chooses the wording.
enum Context { Export = 0, Capture = 1, Analyze = 2, Stabilization = 3, FreezeFrame = 4 };

// The text shown to the user for an engine error in `context`, translated
// now; empty for an export error whose code has no text of its own. Any
// other context value gives the common unknown-error text.
Types::String describeTranscodingError(const Korvel::Proc::ProcessingError& error, Context context);

}  // namespace Error
