#include <logic/Package/Controller.h>

#include <logic/Bundle/FlatImpl/FlatReader.h>
#include <logic/Package/Deployer.h>
#include <logic/Package/LocalizationsHandler.h>
#include <logic/Package/PackageDescription.h>
#include <logic/Package/Registrators/OverlayRegistrator.h>
#include <settings/Folders.h>
#include <util/Scheduler.h>

#include <appshell/Application.h>
#include <basekit/Exception.h>
#include <interface/Package/Object.h>

#include <boost/exception/diagnostic_information.hpp>

#include <QtCore/QDir>

#include <glog/logging.h>

#include <vector>

namespace Package {

class Controller::LoaderImpl {
public:
    LoaderImpl() : localizations(Korvel::App::Application::instance().GetLookAndFeel()) {
        registrators.push_back(std::make_unique<OverlayRegistrator>());
    }

    void load(const Object& package) {
        for (const CollectionAddOn& addOn : package.overlays)
            localizations.addLocation(package.path + addOn.translationDir);
        localizations.update();
        for (const auto& registrator : registrators)
            registrator->registerContentOf(&package);
    }

    LocalizationsHandler localizations;
    std::vector<std::unique_ptr<IContentRegistrator>> registrators;
};

struct Controller::Impl {
    explicit Impl(Controller* owner) : deployer(rules), scheduler(owner, &Controller::load, 0) {}

    Bundle::DescriptionParseRules rules = packageRules();
    Deployer deployer;
    Korvel::Util::Scheduler<Controller> scheduler;
    QSet<QString> loaded;
    LoaderImpl loader;
};

Controller::Controller() : PubSub::Agent("Package::Controller"), impl_(std::make_unique<Impl>(this)) {
    subscribeAll(typeid(Object).name());
    impl_->scheduler.schedule();
}

Controller::~Controller() {
    unsubscribeAll(typeid(Object).name());
}

void Controller::notify(const StorageUpdateRequest&) {
    impl_->scheduler.schedule();
}

void Controller::load() {
    const QDir packages(Settings::packageDeploymentPath());
    for (const QFileInfo& entry : packages.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (entry.isSymLink() || entry.isHidden())
            continue;
        const QString path = entry.absoluteFilePath();
        LOG(INFO) << "Load packet by path " << path.toStdString();
        CheckedPackage package;
        try {
            package = checkPackage(std::make_shared<Bundle::FlatReader>(path), impl_->rules);
        } catch (const UnsupportedPackageVersion&) {
            LOG(WARNING) << "Bad package version to load";
            continue;
        } catch (const Korvel::Exception& error) {
            LOG(ERROR) << "Cannot load packet with by path " << path.toStdString()
                       << ", with error: " << boost::diagnostic_information(error);
            continue;
        }
        if (impl_->loaded.contains(package.uuid))
            continue;
        package.description->path = (path + QLatin1Char('/')).toStdString();
        LOG(INFO) << "Packet by path " << path.toStdString() << " was loaded";
        impl_->loaded.insert(package.uuid);
        try {
            impl_->loader.load(*package.description);
        } catch (const std::exception& error) {
            LOG(ERROR) << "Cannot register the content of the packet by path " << path.toStdString() << ": "
                       << boost::diagnostic_information(error);
        }
    }
    impl_->deployer.setDeployedPackagesUuids(impl_->loaded);
}

}  // namespace Package
