#include "logic/State/ProjectFile.h"

#include "logic/Bundle/BundleDescription.h"
#include "logic/Bundle/BundleWriter.h"
#include "logic/Bundle/ZipImpl/ZipReader.h"
#include "logic/Bundle/ZipImpl/ZipWriter.h"
#include "logic/Project/AdaptOldVersions.h"

#include <basekit/Exception.h>
#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/LocalContentReceiver.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/exception/errinfo_errno.hpp>
#include <boost/exception/get_error_info.hpp>
#include <glog/logging.h>

namespace State {

bool WriteBundle(const QString& path, const Serialize::ISerializable* object, int* error) {
    if (error)
        *error = 0;
    try {
        auto zip = std::make_shared<Bundle::ZipWriter>(path);
        BundleWriter receiver(zip);
        receiver.AddProjetContent(Serialize::WriteArchive(object, receiver));
        zip->Commit();
        return true;
    } catch (const Korvel::Exception& failure) {
        LOG(ERROR) << "Error while operating with archive: " << boost::diagnostic_information(failure);
        if (const int* cause = boost::get_error_info<boost::errinfo_errno>(failure); cause && error)
            *error = *cause;
        return false;
    }
}

void WriteBundle(QByteArray& archive, QMap<QString, QByteArray>& contents, const Serialize::ISerializable* object) {
    Serialize::LocalContentReceiver receiver(&contents);
    archive = Serialize::WriteArchive(object, receiver);
}

int GetBundleVersion(const QString& path) {
    return Bundle::BundleDescription(std::make_shared<Bundle::ZipReader>(path), createParseRules()).bundleVersion();
}

int GetSupportedMinVersion() {
    return 2;
}

int GetSupportedMaxVersion() {
    return Project::kCurrentVersion;
}

}  // namespace State
