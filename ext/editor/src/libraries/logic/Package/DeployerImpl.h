#pragma once

#include <logic/Package/Deployer.h>

#include <interface/PubSub/Publisher.h>
#include <interface/Task/View.h>
#include <util/Scheduler.h>

#include <QtCore/QMap>

namespace Package {

class DeployTask;

class Deployer::Impl : public Task::View, public PubSub::Publisher<StorageUpdateRequest> {
public:
    Impl();
    ~Impl() override;

    // Queues the unpacking of the archive into the identifier's folder.
    void unpack(const QString& archive, const QString& uuid);
    // Whether a task of the identifier has not ended yet.
    bool isDeploying(const QString& uuid) const;

    void progressChanged(const Task::Object*) override {}
    void taskCancelled(const Task::Object* task) override;
    void taskFinished(const Task::Object* task) override;
    void reapFinished();

private:
    struct Job {
        DeployTask* task;  // owned by the task queue
        QString uuid;
    };
    bool allEnded() const;

    QMap<const Task::Object*, Job> tasks_;
    Korvel::Util::Scheduler<Impl> reaper_;
};

}  // namespace Package
