// Feeds arbitrary bytes to the readers of project bundles, as a file on
// disk: the version query, the project reader (zip, description, migration
// entry, archive with its images and blobs) over the sample classes of the
// interface tests, and the unpacking of the zip into a folder. Every outcome
// the readers allow (a graph, one of their exceptions, a refused unpacking)
// is fine; crashes, hangs, leaks and a file written outside the unpacking's
// folder are not.
#include "FuzzGraph.h"
#include "SampleGraph.h"

#include <logic/Bundle/ZipImpl/ZipTools.h>
#include <logic/State/DeserializeHolder.h>
#include <logic/State/ProjectFile.h>

#include <basekit/Exception.h>
#include <interface/Serialize/ArchiveError.h>
#include <interface/Serialize/ObjectStorage.h>

#include <glog/logging.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

namespace {

void readProject(const QString& path) {
    State::GetBundleVersion(path);
    Serialize::ObjectStorage storage;
    try {
        State::DeserializeHolder holder(path, storage);
        Serialize::ISerializable* root = nullptr;
        static_cast<Serialize::IDeserializer&>(holder) & root;
        FuzzGraph::deleteGraph(root);
    } catch (const Korvel::Exception&) {
    } catch (const Serialize::ArchiveError&) {
    } catch (const std::domain_error&) {
    } catch (const std::bad_cast&) {
    }
}

// Unpacks into a folder of `work`, beside the input; anything else that
// appears in `work` escaped.
void unpack(const QDir& work, const QString& input) {
    const QString target = work.filePath(QStringLiteral("target"));
    Bundle::ExtractLimits limits;
    limits.maxTotalSize = 16 << 20;
    limits.maxEntries = 1000;
    for (const QString& file : Bundle::ExtractAll(input, target, nullptr, limits))
        if (!file.startsWith(target + QLatin1Char('/')))
            std::abort();
    const QStringList present = work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : present)
        if (name != QLatin1String("input.zip") && name != QLatin1String("target"))
            std::abort();
    QDir(target).removeRecursively();
}

}  // namespace

// The description's queries want an application object; the readers' log
// lines would only slow the runs down.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    FLAGS_minloglevel = google::GLOG_FATAL;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir work;
    const QDir folder(work.path());
    const QString input = folder.filePath(QStringLiteral("input.zip"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    readProject(input);
    unpack(folder, input);
    return 0;
}
