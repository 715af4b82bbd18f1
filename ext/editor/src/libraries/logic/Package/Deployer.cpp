#include <logic/Package/DeployerImpl.h>

#include <logic/Bundle/ZipImpl/ZipReader.h>
#include <logic/Package/DeployTask.h>
#include <logic/Package/PackageDescription.h>

#include <interface/Package/Object.h>

#include <basekit/Exception.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

namespace Package {

using TaskView = Message::View<Task::Object>;

Deployer::Deployer(const Bundle::DescriptionParseRules& rules)
    : PubSub::Agent("Store::KPack::Deployer"), rules_(rules), impl_(std::make_unique<Impl>()) {
    subscribeAll(typeid(Object).name());
}

Deployer::~Deployer() {
    unsubscribeAll(typeid(Object).name());
}

void Deployer::setDeployedPackagesUuids(const QSet<QString>& uuids) {
    deployed_ = uuids;
}

void Deployer::notify(const DeployRequest& request) {
    QSet<QString> seen;
    for (const Types::String& path : request.files) {
        try {
            const auto reader = std::make_shared<Bundle::ZipReader>(path);
            QByteArray versions;
            if (!reader->GetContent(rules_.descriptionFileName, versions))
                KORVEL_THROW(Korvel::Exception(),
                             QStringLiteral("Some invalid packet %1, can not open versions.xml file.")
                                 .arg(path)
                                 .toStdString());
            const CheckedPackage package = checkPackage(reader, rules_);
            if (deployed_.contains(package.uuid) || seen.contains(package.uuid) ||
                impl_->isDeploying(package.uuid))
                continue;
            seen.insert(package.uuid);
            impl_->unpack(path, package.uuid);
        } catch (const PackageRefusal& refusal) {
            LOG(WARNING) << refusal.what();
        } catch (const Korvel::Exception& error) {
            LOG(ERROR) << "Error while unpack archive: " << boost::diagnostic_information(error);
        }
    }
}

Deployer::Impl::Impl() : PubSub::Agent("Store::KPack::Deployer::Impl"), reaper_(this, &Impl::reapFinished, 0) {}

Deployer::Impl::~Impl() = default;

void Deployer::Impl::unpack(const QString& archive, const QString& uuid) {
    auto* job = new DeployTask(archive, deployedDirPath(uuid));
    auto* task = new Task::Object;
    task->type = Task::Object::Computing;
    task->priority = 0;
    task->executor = job;
    tasks_[task] = Job{job, uuid};
    TaskView::doAdd(task, false);
}

bool Deployer::Impl::isDeploying(const QString& uuid) const {
    for (auto entry = tasks_.cbegin(); entry != tasks_.cend(); ++entry)
        if (entry->uuid == uuid && entry.key()->state != Task::Object::Finished &&
            entry.key()->state != Task::Object::Cancelled)
            return true;
    return false;
}

bool Deployer::Impl::allEnded() const {
    for (auto entry = tasks_.cbegin(); entry != tasks_.cend(); ++entry)
        if (entry.key()->state != Task::Object::Finished && entry.key()->state != Task::Object::Cancelled)
            return false;
    return true;
}

void Deployer::Impl::taskFinished(const Task::Object* task) {
    if (!tasks_.contains(task) || !allEnded())
        return;
    reaper_.schedule();
    PubSub::publish(StorageUpdateRequest());
}

void Deployer::Impl::taskCancelled(const Task::Object* task) {
    if (!tasks_.contains(task))
        return;
    reaper_.schedule();
    // The folder is read again when the last task of a batch has ended,
    // cancelled or not, so that what did finish is not left unread.
    if (allEnded())
        PubSub::publish(StorageUpdateRequest());
}

void Deployer::Impl::reapFinished() {
    for (auto entry = tasks_.begin(); entry != tasks_.end();) {
        const Task::Object* task = entry.key();
        if (task->state == Task::Object::Cancelled || task->state == Task::Object::Finished) {
            entry = tasks_.erase(entry);
            TaskView::doRemove(task);
        } else {
            ++entry;
        }
    }
}

}  // namespace Package
