#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <QtCore/QString>

namespace Bundle {

// Resolves the placeholder "#DOWNLOADABLE_PATH#" in the location of the
// root objects of type "Import::Object" to the folder of downloadable
// resources.
class ImportPathAdaptor : public Project::AbstractAdaptor {
public:
    explicit ImportPathAdaptor(const QString& folder);
    void adapt(Archive::Document& document) override;

private:
    const QString folder_;
};

}  // namespace Bundle
