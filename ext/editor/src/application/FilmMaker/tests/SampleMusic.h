#pragma once

// The imports collection as the import scene holds it, with sample music
// items registered under "sample_music"; the collection's controller
// deletes the items when the container goes.

#include <logic/EditorCollection/Controller.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Messages.h>
#include <interface/EditorCollection/View.h>
#include <interface/Import/Object.h>

#include <string>

namespace FilmMakerTests {

class SampleMusic : public EditorCollection::View<Import::Object> {
public:
    SampleMusic() : PubSub::Agent("ImportScene"), container_(new EditorCollection::Container<Import::Object>) {
        container_->collectionId = EditorCollection::CollectionID::IMPORTS;
        doAdd(container_, false);
        PubSub::publish(EditorCollection::RegisterCategoriesRequest<Import::Object>(
            EditorCollection::CollectionID::IMPORTS, {"user_files", "sample_music"}, "user_files"));
    }
    ~SampleMusic() override { doRemove(container_); }

    // A music sample whose file is `location`, fetched from `url`.
    const Import::Object* add(const std::string& tag, const std::string& category, const std::string& location,
                              const std::string& url = std::string()) {
        auto* item = new Import::Object;
        item->tag = tag;
        item->kind = 1;
        item->category = category;
        item->location = location;
        item->remoteUrl = url;
        PubSub::publish(EditorCollection::RegisterItemRequest<Import::Object>(EditorCollection::CollectionID::IMPORTS,
                                                                              item, nullptr, {"sample_music"}, 3));
        return item;
    }

private:
    EditorCollection::Controller<Import::Object> controller_;
    EditorCollection::Container<Import::Object>* container_;
};

}  // namespace FilmMakerTests
