// Feeds arbitrary bytes to the deployment of content packages, as a
// "*.kpack" file on disk: the check of the package (version, identifier,
// description and the files it names) and, for a package that passes, its
// unpacking into a scratch packages folder. Refusals are fine; a crash, a
// file written outside the packages folder, or a partial or hidden folder
// left in it is not.
#include "FuzzInput.h"

#include <logic/Bundle/ZipImpl/ZipReader.h>
#include <logic/Package/DeployTask.h>
#include <logic/Package/PackageDescription.h>

#include <basekit/Exception.h>
#include <interface/Package/Object.h>

#include <QtCore/QDir>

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
    FuzzInput::expectOnly(work, {QStringLiteral("input.kpack"), QStringLiteral("packages")});
    if (FuzzInput::entries(QDir(packages)) != (task.succeeded() ? QStringList{uuid} : QStringList()))
        std::abort();
    QDir(packages).removeRecursively();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzInput::quietApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QDir folder = FuzzInput::scratch();
    deploy(folder, FuzzInput::write(folder, QStringLiteral("input.kpack"), data, size));
    return 0;
}
