#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel::Proc {

// A live video stream of the processing engine, shared by reference.
class IStreamVideo : public Korvel::IRefCountable {
protected:
    ~IStreamVideo() override = 0;
};

}  // namespace Korvel::Proc
