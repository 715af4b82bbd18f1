#pragma once

#include <exception>
#include <string>
#include <utility>

namespace Korvel::Proc {

// The engine's numeric codes of processing and transcoding failures
// (named in TranscodingErrors.h).
enum TranscodingErrors : int;

// One failure of the processing engine, as a plain value: its code and its
// description in UTF-8.
class ProcessingError {
public:
    ProcessingError() = default;
    ProcessingError(TranscodingErrors code, std::string description)
        : code_(code), description_(std::move(description)) {}

    // The error that an exception stands for: the code and description an
    // engine exception carries, out of memory for std::bad_alloc, the
    // unknown code with the text of any other exception.
    static ProcessingError MakeProcessingErrorFromException(const std::exception_ptr& error);

    TranscodingErrors GetErrorCode() const { return code_; }
    const std::string& GetErrorDescription() const { return description_; }

private:
    TranscodingErrors code_{};
    std::string description_;
};

}  // namespace Korvel::Proc
