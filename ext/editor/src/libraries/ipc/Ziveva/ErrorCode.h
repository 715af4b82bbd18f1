#pragma once

#include <QtCore/QString>

namespace Korvel::Ziveva {

// The id of a message said on the bus.
using MessageId = long long;

// What became of a message; the wire carries the texts of GetErrorString.
enum ErrorCode : int {
    Ok = 0,
    Unknown = 1,
    NotSent = 2,
    NotWritten = 3,
    NoRecipient = 4,
};

// The wire text of `code`; "UNKNOWN" for any value without a text.
QString GetErrorString(ErrorCode code);

}  // namespace Korvel::Ziveva
