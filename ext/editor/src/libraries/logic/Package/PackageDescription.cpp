#include <logic/Package/PackageDescription.h>

#include <interface/Package/Object.h>
#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/LocalContentExtractor.h>
#include <interface/Serialize/ObjectStorage.h>
#include <logic/Bundle/ContentName.h>
#include <logic/Bundle/IContentReader.h>
#include <settings/Folders.h>

#include <basekit/Exception.h>

#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QUuid>

namespace Package {

namespace {

[[noreturn]] void refuse(const QString& text) {
    KORVEL_THROW(Korvel::Exception(), text.toStdString());
}

// A path of the description: inside the package, a folder may be the
// package's root itself.
bool insidePackage(const std::string& path, bool folder) {
    const QString name = QString::fromStdString(path);
    return (folder && name.isEmpty()) || Bundle::IsInsideName(name);
}

}  // namespace

QString PackageDescription::packageId() const {
    return additionalValue(QStringLiteral("uuid"));
}

int PackageDescription::actualVersion() {
    return 1;
}

int PackageDescription::supportedVersion() {
    return 1;
}

Bundle::DescriptionParseRules packageRules() {
    return Bundle::DescriptionParseRules(QStringLiteral("version.xml"), QStringLiteral("config.xml"));
}

QString deployedDirPath(const QString& uuid) {
    return QDir(Settings::packageDeploymentPath()).filePath(uuid);
}

CheckedPackage checkPackage(const std::shared_ptr<Bundle::IContentReader>& reader,
                            const Bundle::DescriptionParseRules& rules) {
    const PackageDescription description(reader, rules);
    const int version = description.bundleVersion();
    CheckedPackage checked;
    checked.uuid = description.packageId();
    if (version < PackageDescription::supportedVersion() || version > PackageDescription::actualVersion())
        KORVEL_THROW(UnsupportedPackageVersion(), "Unsupported package version of package: " + checked.uuid.toStdString());
    if (checked.uuid.isEmpty())
        KORVEL_THROW(PackageRefusal(), std::string("Empty package uuid!"));
    // Only the plain form names a folder: no braces, no other text.
    const QUuid uuid = QUuid::fromString(checked.uuid);
    if (uuid.isNull() || uuid.toString(QUuid::WithoutBraces) != checked.uuid.toLower())
        refuse(QStringLiteral("The package uuid is not a UUID: ") + checked.uuid);

    QByteArray config;
    if (!reader->GetContent(rules.manifestFileName, config))
        refuse(QStringLiteral("The package has no ") + rules.manifestFileName);
    const QMap<QString, QByteArray> noContents;
    Serialize::LocalContentExtractor extractor(&noContents);
    Serialize::ObjectStorage storage;
    std::unique_ptr<Serialize::ISerializable> root;
    try {
        root.reset(Serialize::ReadArchive(config, extractor, storage));
    } catch (const std::exception& error) {
        refuse(QStringLiteral("The package description can not be read: ") + QString::fromUtf8(error.what()));
    }
    checked.description.reset(dynamic_cast<Object*>(root.get()));
    if (!checked.description)
        refuse(QStringLiteral("The package description holds no package"));
    root.release();
    for (const CollectionAddOn& addOn : checked.description->overlays) {
        if (!insidePackage(addOn.contentPath, true) || !insidePackage(addOn.translationDir, true))
            refuse(QStringLiteral("A folder of the package description leaves the package"));
        for (const Resource& resource : addOn.resources) {
            QByteArray content;
            if (!insidePackage(resource.file, false))
                refuse(QStringLiteral("A resource of the package description leaves the package: ") +
                       QString::fromStdString(resource.file));
            if (!reader->GetContent(QString::fromStdString(resource.file), content))
                refuse(QStringLiteral("The package lacks its resource ") + QString::fromStdString(resource.file));
        }
    }
    return checked;
}

}  // namespace Package
