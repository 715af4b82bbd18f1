// Feeds arbitrary bytes to the deployment of content packages, as a
// "*.kpack" file on disk: the check of the package (version, identifier,
// description and the files it names) and, for a package that passes, its
// unpacking into a scratch packages folder. Refusals are fine; a crash, a
// file written outside the packages folder, or a partial or hidden folder
// left in it is not.
#include <logic/Bundle/ZipImpl/ZipReader.h>
#include <logic/Package/DeployTask.h>
#include <logic/Package/PackageDescription.h>

#include <basekit/Exception.h>

#include <glog/logging.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void deploy(const QDir& work, const QString& input) {
    const QString packages = work.filePath(QStringLiteral("packages"));
    QString uuid;
    try {
        uuid = Package::checkPackage(std::make_shared<Bundle::ZipReader>(input), Package::packageRules()).uuid;
    } catch (const Korvel::Exception&) {
        return;
    }
    Package::DeployTask task(input, QDir(packages).filePath(uuid));
    task.execute(nullptr);
    const QStringList outside =
        work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : outside)
        if (name != QLatin1String("input.kpack") && name != QLatin1String("packages"))
            std::abort();
    const QStringList deployed =
        QDir(packages).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (deployed != (task.succeeded() ? QStringList{uuid} : QStringList()))
        std::abort();
    QDir(packages).removeRecursively();
}

}  // namespace

// The description's queries want an application object; the log lines
// would only slow the runs down.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    FLAGS_minloglevel = google::GLOG_FATAL;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir work;
    const QDir folder(work.path());
    const QString input = folder.filePath(QStringLiteral("input.kpack"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    deploy(folder, input);
    return 0;
}
