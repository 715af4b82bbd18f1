#pragma once

#include <dialogs/AccelerationBackend.h>

// The acceleration page's backend in the program: the answers of the
// acceleration helper over the engine, the policies saved through the codec
// policy controller in the application's settings store, and the links of
// the framework's links manager.
class EngineAccelerationBackend : public AccelerationBackend {
public:
    bool isAcceleratorAvailable(Korvel::Conf::AcceleratorType type) const override;
    bool isAcceleratorSupported(Korvel::Conf::AcceleratorType type) const override;
    bool needsToUpdateDriver(Korvel::Conf::AcceleratorType type) const override;
    int isAcceleratorEnabled(Korvel::Conf::AcceleratorType type, const Korvel::Proc::IPolicyEx& encoders,
                             const Korvel::Proc::IPolicyEx& decoders) const override;
    // Records every accelerated pair of every accelerator type.
    void savePolicies(const Korvel::Proc::IPolicyEx& decoders, const Korvel::Proc::IPolicyEx& encoders) override;
    QString url(const std::string& linkKey) const override;
};
