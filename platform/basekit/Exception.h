#pragma once

#include <boost/exception/exception.hpp>
#include <boost/exception/info.hpp>
#include <boost/throw_exception.hpp>

#include <exception>
#include <string>

namespace Korvel {

// Error information carried by the system's exceptions.
using TagDescription = boost::error_info<struct TagDescriptionTag, std::string>;
using TagCallStack = boost::error_info<struct TagCallStackTag, std::string>;
// The file a failure is about (UTF-8).
using TagFilename = boost::error_info<struct TagFilenameTag, std::string>;

// The system's exception: a description, the call stack (but for refusals of
// bad input, see KORVEL_REFUSE) and, when thrown with BOOST_THROW_EXCEPTION,
// KORVEL_THROW or KORVEL_REFUSE, the throw location.
class Exception : public virtual std::exception, public virtual boost::exception {
public:
    // The description when one is attached, else a generic text.
    const char* what() const noexcept override;
};

// The calling thread's stack as text, one frame a line, innermost first.
std::string GetCallStack();

// A standard exception E whose text is `text`, a line break and the call stack.
template <class E>
E AddStack(const std::string& text) {
    return E(text + "\n" + GetCallStack());
}

}  // namespace Korvel

// Throws `exception` with `description`, the call stack and the throw location.
#define KORVEL_THROW(exception, description)                                   \
    BOOST_THROW_EXCEPTION((exception) << ::Korvel::TagDescription(description) \
                                      << ::Korvel::TagCallStack(::Korvel::GetCallStack()))

// Throws `exception` with `description` and the throw location but no call
// stack: for refusing what a file holds, which the description names, where
// every damaged file read would otherwise pay for walking and naming the
// stack.
#define KORVEL_REFUSE(exception, description) \
    BOOST_THROW_EXCEPTION((exception) << ::Korvel::TagDescription(description))
