#pragma once

#include <interface/Package/Messages.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>

namespace Bundle {
struct DescriptionParseRules;
}

namespace Package {

// Checks each package file of a DeployRequest and unpacks the good ones as
// background tasks into the packages folder, each identifier once; when a
// request's tasks have ended, asks for the folder to be read again with
// one StorageUpdateRequest. Everything goes to the log. GUI thread.
class Deployer : public PubSub::Subscriber<DeployRequest> {
public:
    // The rules must outlive the deployer.
    explicit Deployer(const Bundle::DescriptionParseRules& rules);
    ~Deployer() override;

    // The identifiers of the packages that are loaded; they are not deployed
    // again.
    void setDeployedPackagesUuids(const QSet<QString>& uuids);

    void notify(const DeployRequest& request) override;

    class Impl;

private:
    const Bundle::DescriptionParseRules& rules_;
    std::unique_ptr<Impl> impl_;
    QSet<QString> deployed_;
};

}  // namespace Package
