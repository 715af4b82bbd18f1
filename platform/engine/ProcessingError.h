#pragma once

#include <exception>
#include <string>
#include <utility>

namespace Korvel::Proc {

// The engine's numeric codes of processing and transcoding failures
// (named in TranscodingErrors.h).
enum TranscodingErrors : int;

// One failure of the processing engine, as a plain value: its code, its
// description in UTF-8 and, for codec failures, the codec identifier.
class ProcessingError {
public:
    ProcessingError() = default;
    ProcessingError(TranscodingErrors code, std::string description, std::string codecId = {})
        : code_(code), description_(std::move(description)), codecId_(std::move(codecId)) {}

    // The error that an exception stands for: the code, description and
    // codec an engine exception carries, out of memory for std::bad_alloc,
    // the unknown code with the text of any other exception.
    static ProcessingError MakeProcessingErrorFromException(const std::exception_ptr& error);

    TranscodingErrors GetErrorCode() const { return code_; }
    const std::string& GetErrorDescription() const { return description_; }
    // Empty unless the failure names a codec.
    const std::string& GetCodecId() const { return codecId_; }

private:
    TranscodingErrors code_{};
    std::string description_;
    std::string codecId_;
};

}  // namespace Korvel::Proc
