#pragma once

#include <logic/Bundle/BundleDescription.h>

#include <basekit/Exception.h>

#include <memory>

namespace Package {

class Object;

// The version file of a content package: its format version and its
// identifier ("versions/additionals/uuid").
class PackageDescription : public Bundle::BundleDescription {
public:
    using Bundle::BundleDescription::BundleDescription;

    // Empty when there is none.
    QString packageId() const;

    static int actualVersion();
    static int supportedVersion();
};

// The rules of packages: "version.xml" describing "config.xml".
Bundle::DescriptionParseRules packageRules();

// The folder a package with the identifier is deployed to.
QString deployedDirPath(const QString& uuid);

// A package that is not taken for what its version file says, refused
// before its content is looked at; what() is the text to log.
class PackageRefusal : public Korvel::Exception {};
// Its version is not one of those taken.
class UnsupportedPackageVersion : public PackageRefusal {};

// A package whose parts passed the checks.
struct CheckedPackage {
    QString uuid;
    std::unique_ptr<Object> description;
};

// Reads and checks the package that `reader` reads: a supported version
// (else UnsupportedPackageVersion), an identifier (else PackageRefusal) that
// is a UUID, a description of a package whose every path stays inside the
// package, and every resource file present. Throws Korvel::Exception telling
// what is wrong.
CheckedPackage checkPackage(const std::shared_ptr<Bundle::IContentReader>& reader,
                            const Bundle::DescriptionParseRules& rules);

}  // namespace Package
