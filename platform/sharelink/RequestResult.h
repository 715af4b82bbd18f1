#pragma once

namespace Korvel::Social {

// How a request of a protocol ended; 0 is success.
enum RequestResult : int { Success = 0, Failure = 1, Cancelled = 2 };

}  // namespace Korvel::Social
