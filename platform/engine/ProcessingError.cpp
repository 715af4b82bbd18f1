#include "engine/ProcessingError.h"

#include "engine/ProcException.h"

#include <boost/exception/get_error_info.hpp>

#include <new>

namespace Korvel::Proc {

ProcessingError ProcessingError::MakeProcessingErrorFromException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc& e) {
        return ProcessingError(TE_OUT_OF_MEMORY, e.what());
    } catch (const boost::exception& e) {
        const TranscodingErrors* code = boost::get_error_info<TagErrorCode>(e);
        std::string description;
        if (const std::string* text = boost::get_error_info<Korvel::TagDescription>(e))
            description = *text;
        else if (const auto* standard = dynamic_cast<const std::exception*>(&e))
            description = standard->what();
        const std::string* codec = boost::get_error_info<TagCodecId>(e);
        return ProcessingError(code ? *code : TE_UNKNOWN, description, codec ? *codec : std::string());
    } catch (const std::exception& e) {
        return ProcessingError(TE_UNKNOWN, e.what());
    } catch (...) {
        return ProcessingError(TE_UNKNOWN, "Unknown exception");
    }
}

}  // namespace Korvel::Proc
