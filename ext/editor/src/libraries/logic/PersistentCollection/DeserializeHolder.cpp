#include "logic/PersistentCollection/DeserializeHolder.h"

#include "logic/Bundle/BundleDescription.h"
#include "logic/Bundle/DefaultContentExtractor.h"
#include "logic/Bundle/FlatImpl/FlatReader.h"
#include "logic/PersistentCollection/FileContentAdaptor.h"
#include "logic/PersistentCollection/ImportPathAdaptor.h"
#include "logic/Project/ArchiveDocument.h"
#include "logic/Project/PresetTypeAdaptor.h"

#include <interface/Serialize/ArchiveError.h>
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/XmlArchive.h>

namespace Bundle {

// Destroyed in reverse order: the reader, then the parser, then what the
// parser reads from.
struct DeserializeHolder::Impl {
    QString folder;
    QByteArray manifest;
    std::shared_ptr<FlatReader> reader;
    std::unique_ptr<BundleDescription> description;
    std::unique_ptr<DefaultContentExtractor> extractor;
    std::unique_ptr<Serialize::IParser> parser;
    std::unique_ptr<Serialize::IDeserializer> deserializer;
};

DeserializeHolder::DeserializeHolder(const QString& folder, const QString& downloadsFolder,
                                     Serialize::ObjectStorage& storage)
    : impl_(std::make_unique<Impl>()) {
    impl_->folder = folder;
    impl_->reader = std::make_shared<FlatReader>(folder);
    impl_->description = std::make_unique<BundleDescription>(impl_->reader, createParseRules());
    impl_->extractor = std::make_unique<DefaultContentExtractor>(impl_->reader);
    const QString manifest = impl_->description->manifestFile();
    if (!manifest.isEmpty())
        impl_->reader->GetContent(manifest, impl_->manifest);
    adapt(downloadsFolder);
    impl_->parser.reset(Serialize::MakeParser(impl_->manifest, *impl_->extractor, storage));
    impl_->deserializer.reset(Serialize::IDeserializer::MakeDeserializer(*impl_->parser));
}

DeserializeHolder::~DeserializeHolder() = default;

DeserializeHolder::operator Serialize::IDeserializer&() {
    return *impl_->deserializer;
}

void DeserializeHolder::adapt(const QString& downloadsFolder) {
    // What does not parse, a document type declaration included, is left
    // for the reader to refuse.
    Archive::Document document;
    try {
        document = Archive::Document::parse(impl_->manifest);
    } catch (const Serialize::ArchiveError&) {
        return;
    }
    FileContentAdaptor(impl_->folder).adapt(document);
    ImportPathAdaptor(downloadsFolder).adapt(document);
    if (impl_->description->bundleVersion() <= 1)
        PresetTypeAdaptor().adapt(document);
    impl_->manifest = document.toByteArray(4);
}

}  // namespace Bundle
