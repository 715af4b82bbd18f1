#pragma once

#include <interface/EditorCollection/Messages.h>
#include <interface/Import/Object.h>
#include <interface/PubSub/Publisher.h>

#include <set>
#include <string>

namespace Import {

// Fills the "Imports" collection at start-up with its categories and every
// stock import saved under the resources folder whose file is on disk or
// can be fetched (a relative location is taken from the stock folder); the
// collection takes over the loaded objects and previews. GUI thread only.
class Registrator : public PubSub::Publisher<EditorCollection::RegisterItemRequest<Object>,
                                             EditorCollection::RegisterCategoriesRequest<Object>> {
public:
    // The one registrator, over the configured new tags, made on the first call.
    static Registrator* instance();

    Registrator();
    // `fresh`: tags marked new.
    explicit Registrator(const std::set<std::string>& fresh);
    ~Registrator() override;

    void registerImports();

private:
    const std::set<std::string>& fresh_;
};

void Register();

}  // namespace Import
