#include "logic/State/DeserializeHolder.h"

#include "logic/Bundle/BundleDescription.h"
#include "logic/Bundle/DefaultContentExtractor.h"
#include "logic/Bundle/ZipImpl/ZipReader.h"
#include "logic/Project/AdaptOldVersions.h"

#include <basekit/Exception.h>
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/LocalContentExtractor.h>
#include <interface/Serialize/XmlArchive.h>

namespace State {

// Destroyed in reverse order: the reader, then the parser, then what the
// parser reads from.
struct DeserializeHolder::Impl {
    // The memory form reads the caller's contents, the file form none.
    explicit Impl(const QMap<QString, QByteArray>* contents) : localExtractor(contents ? contents : &noContents) {}

    void prepare(const QByteArray& archive, Serialize::IContentExtractor& extractor, Serialize::ObjectStorage& storage) {
        parser.reset(Serialize::MakeParser(archive, extractor, storage));
        deserializer.reset(Serialize::IDeserializer::MakeDeserializer(*parser));
    }

    QByteArray manifest;
    const QMap<QString, QByteArray> noContents;
    Serialize::LocalContentExtractor localExtractor;
    std::shared_ptr<Bundle::ZipReader> zip;
    std::shared_ptr<Bundle::BundleDescription> description;
    std::shared_ptr<Bundle::DefaultContentExtractor> bundleExtractor;
    std::unique_ptr<Serialize::IParser> parser;
    std::unique_ptr<Serialize::IDeserializer> deserializer;
};

DeserializeHolder::DeserializeHolder(const QString& path, Serialize::ObjectStorage& storage)
    : DeserializeHolder(path, std::make_shared<Bundle::ZipReader>(path), nullptr, storage) {}

DeserializeHolder::DeserializeHolder(const QString& path, const std::shared_ptr<Bundle::ZipReader>& zip,
                                     const std::shared_ptr<Bundle::BundleDescription>& description,
                                     Serialize::ObjectStorage& storage) {
    impl_ = std::make_unique<Impl>(nullptr);
    impl_->zip = zip;
    impl_->description =
        description ? description : std::make_shared<Bundle::BundleDescription>(zip, createParseRules());
    impl_->bundleExtractor = std::make_shared<Bundle::DefaultContentExtractor>(impl_->zip);
    const QString manifest = impl_->description->manifestFile();
    if (manifest.isEmpty() || !impl_->zip->GetContent(manifest, impl_->manifest)) {
        if (!manifest.isEmpty() && impl_->zip->IsTooLarge(manifest))
            KORVEL_REFUSE(Korvel::Exception(),
                          QStringLiteral("The project file %1 is too large to open: its %2 unpacks to too many bytes")
                              .arg(path, manifest)
                              .toStdString());
        KORVEL_REFUSE(Korvel::Exception(),
                      QStringLiteral("The project file %1 holds no %2")
                          .arg(path, manifest.isEmpty() ? QStringLiteral("project description") : manifest)
                          .toStdString());
    }
    Project::adaptOldVersions(impl_->description->bundleVersion(), impl_->manifest);
    impl_->prepare(impl_->manifest, *impl_->bundleExtractor, storage);
}

DeserializeHolder::DeserializeHolder(const QByteArray& archive, const QMap<QString, QByteArray>& contents,
                                     Serialize::ObjectStorage& storage)
    : impl_(std::make_unique<Impl>(&contents)) {
    impl_->prepare(archive, impl_->localExtractor, storage);
}

DeserializeHolder::~DeserializeHolder() = default;

DeserializeHolder::operator Serialize::IDeserializer&() {
    return *impl_->deserializer;
}

QStringList DeserializeHolder::unreadFields() const {
    QStringList fields;
    for (const std::string& field : impl_->parser->unread())
        fields << QString::fromStdString(field);
    return fields;
}

QStringList DeserializeHolder::lostPictures() const {
    return impl_->bundleExtractor ? impl_->bundleExtractor->lostPictures() : QStringList();
}

}  // namespace State
