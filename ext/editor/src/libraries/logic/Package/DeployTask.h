#pragma once

#include <interface/Task/Executor.h>

#include <QtCore/QString>

namespace Package {

// Unpacks one package file into its folder on a worker thread: into a
// fresh folder beside it first, which takes the folder's place only when
// complete. A failure leaves the packages folder as it was and is logged.
class DeployTask : public Task::Object::Executor {
public:
    DeployTask(const QString& archive, const QString& folder);

    void execute(Task::Object::Reporter* reporter) override;

    // Whether the folder was put in place; read after the task finished.
    bool succeeded() const { return succeeded_; }

private:
    QString archive_;
    QString folder_;
    bool succeeded_ = false;
};

}  // namespace Package
