#pragma once

#include <engine/AcceleratedCoders.h>

#include <QtCore/QString>

#include <memory>
#include <string>

namespace Korvel::Proc {
class IPolicyEx;
}

// What the acceleration page asks of the program: which accelerators the
// machine has and the engine can use, how far the coder policies allow
// them, where the policies are stored and the vendors' links. The program
// installs one at start-up; without one the page has nothing to show.
class AccelerationBackend {
public:
    virtual ~AccelerationBackend() = default;

    // The accelerator's codec plug-in is present and its module loads.
    virtual bool isAcceleratorAvailable(Korvel::Conf::AcceleratorType type) const = 0;
    // The engine offers an accelerated decoder or encoder of the type.
    virtual bool isAcceleratorSupported(Korvel::Conf::AcceleratorType type) const = 0;
    virtual bool needsToUpdateDriver(Korvel::Conf::AcceleratorType type) const = 0;
    // 2 when the policies allow every accelerated coder of the type (also
    // when it has none), 1 when they allow some, 0 when none.
    virtual int isAcceleratorEnabled(Korvel::Conf::AcceleratorType type, const Korvel::Proc::IPolicyEx& encoders,
                                     const Korvel::Proc::IPolicyEx& decoders) const = 0;
    // Keeps both policies in the application's settings.
    virtual void savePolicies(const Korvel::Proc::IPolicyEx& decoders, const Korvel::Proc::IPolicyEx& encoders) = 0;
    // The web address of a link key; empty when there is none.
    virtual QString url(const std::string& linkKey) const = 0;

    // The backend in use; null until one is installed.
    static std::shared_ptr<AccelerationBackend> installed();
    static void install(std::shared_ptr<AccelerationBackend> backend);
};
