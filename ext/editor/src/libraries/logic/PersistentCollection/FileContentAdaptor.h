#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <QtCore/QString>

namespace Bundle {

// Puts a title text that a stored item keeps in a file of its bundle back
// into the archive: in the root objects of type "Overlay::Preset", an item
// "text" of type "FileContent" becomes a "String" holding the named file's
// content (UTF-8, up to the first NUL). Only files inside the bundle are
// read: a name that leaves it, or a file reached through a link that leads
// out, leaves the text as it was.
class FileContentAdaptor : public Project::AbstractAdaptor {
public:
    explicit FileContentAdaptor(const QString& folder);
    void adapt(Archive::Document& document) override;

private:
    const QString folder_;
};

}  // namespace Bundle
