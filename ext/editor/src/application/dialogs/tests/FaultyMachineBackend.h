#pragma once

// The acceleration backend of a machine whose accelerators a test decides:
// which are present and which the engine supports are injected; how far
// the engine's real coder policies allow an accelerator is the program's
// acceleration helper's answer; stored policies are kept as the texts of
// their disabled coders.

#include "dialogs/AccelerationBackend.h"

#include <set>
#include <string>
#include <vector>

class FaultyMachineBackend : public AccelerationBackend {
public:
    bool isAcceleratorAvailable(Korvel::Conf::AcceleratorType type) const override;
    bool isAcceleratorSupported(Korvel::Conf::AcceleratorType type) const override;
    bool needsToUpdateDriver(Korvel::Conf::AcceleratorType type) const override;
    int isAcceleratorEnabled(Korvel::Conf::AcceleratorType type, const Korvel::Proc::IPolicyEx& encoders,
                             const Korvel::Proc::IPolicyEx& decoders) const override;
    void savePolicies(const Korvel::Proc::IPolicyEx& decoders, const Korvel::Proc::IPolicyEx& encoders) override;
    QString url(const std::string& linkKey) const override;

    // The disabled accelerated coders of the policies, "decoder codec impl"
    // or "encoder codec impl".
    static std::vector<std::string> disabledCoders(const Korvel::Proc::IPolicyEx& decoders,
                                                   const Korvel::Proc::IPolicyEx& encoders);

    std::set<Korvel::Conf::AcceleratorType> available;
    std::set<Korvel::Conf::AcceleratorType> supported;
    std::set<Korvel::Conf::AcceleratorType> outdatedDriver;
    // What each save stored.
    std::vector<std::vector<std::string>> saved;
};
