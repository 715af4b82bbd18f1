#pragma once

#include <interface/Package/Messages.h>
#include <interface/PubSub/Subscriber.h>

#include <memory>

namespace Package {

// The model controller of content packages: deploys the packages asked
// for, and reads the packages folder at the start of the event loop and
// after every deployment, loading each package once: its translations
// first, then its overlay content. GUI thread.
class Controller : public PubSub::Subscriber<StorageUpdateRequest> {
public:
    Controller();
    ~Controller() override;

    void notify(const StorageUpdateRequest& request) override;
    // One reading of the packages folder.
    void load();

    class LoaderImpl;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Package
