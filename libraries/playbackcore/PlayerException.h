#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <engine/ProcException.h>

#include <string>

namespace Korvel::Player {

// Failures of the player engine; they carry the name of the failed
// operation besides the description and call stack.
class PLAYBACKCORE_EXPORT PlayerException : public virtual Proc::ProcException {
public:
    using TagMethodName = boost::error_info<struct TagMethodNameTag, std::string>;
};

// An operation asked for something the player does not hold.
class PLAYBACKCORE_EXPORT InvalidArguments : public PlayerException {};

}  // namespace Korvel::Player

// Throws a PlayerException-derived `exception` with a description, the name
// of the failed operation, the call stack and the throw location.
#define KORVEL_THROW_PLAYER(exception, description, method) \
    KORVEL_THROW((exception) << ::Korvel::Player::PlayerException::TagMethodName(method), description)
