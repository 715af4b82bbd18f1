#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel::Proc {

// A live audio stream of the processing engine, shared by reference.
class IStreamAudio : public Korvel::IRefCountable {
protected:
    ~IStreamAudio() override = 0;
};

}  // namespace Korvel::Proc
