#pragma once

#include <handlers/AbstractHandler.h>
#include <interface/Package/Messages.h>
#include <interface/PubSub/Publisher.h>

#include <QtCore/QSet>
#include <QtCore/QString>

// Hands the content packages of a drop, dropped folders searched as well,
// to the package deployer in one request.
class PackageHandler : public AbstractHandler, public PubSub::Publisher<Package::DeployRequest> {
public:
    explicit PackageHandler(QObject* parent);

    void handleDragEnterEvent(QDragEnterEvent* event) override;
    void handleDragMoveEvent(QDragMoveEvent* event) override;
    void handleDropEvent(QDropEvent* event) override;

private:
    bool carriesPackages(const QDropEvent* event) const;

    QSet<QString> patterns_;
};
