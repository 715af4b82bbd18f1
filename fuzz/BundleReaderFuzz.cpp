// Feeds arbitrary bytes to the readers of project bundles, as a file on
// disk: the version query, the project reader (zip, description, migration
// entry, archive with its images and blobs) over the sample classes of the
// interface tests, and the unpacking of the zip into a folder. Every outcome
// the readers allow (a graph, one of their exceptions, a refused unpacking)
// is fine; crashes, hangs, leaks and a file written outside the unpacking's
// folder are not.
#include "FuzzGraph.h"
#include "FuzzInput.h"
#include "SampleGraph.h"

#include <logic/Bundle/ZipImpl/ZipTools.h>
#include <logic/State/DeserializeHolder.h>
#include <logic/State/ProjectFile.h>

#include <basekit/Exception.h>
#include <interface/Serialize/ArchiveError.h>
#include <interface/Serialize/ObjectStorage.h>

#include <QtCore/QDir>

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
    FuzzInput::expectOnly(work, {QStringLiteral("input.zip"), QStringLiteral("target")});
    QDir(target).removeRecursively();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzInput::quietApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QDir folder = FuzzInput::scratch();
    const QString input = FuzzInput::write(folder, QStringLiteral("input.zip"), data, size);
    readProject(input);
    unpack(folder, input);
    return 0;
}
