#pragma once

#include "logic/Project/ArchiveDocument.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <map>
#include <utility>
#include <vector>

namespace Project {

// Writes fields into the objects of an archive that a table names by their
// archive type and the preset tag of their base part: each listed field
// takes the place of the object's own field of that name, or follows its
// other fields.
class TagFieldWriter {
public:
    // A field and its attributes, in the order they are set.
    struct Field {
        QString name;
        std::vector<std::pair<QString, QString>> attributes;
    };
    // Archive type, then preset tag, to the fields written.
    using Table = std::map<QString, std::map<QString, std::vector<Field>>>;

    explicit TagFieldWriter(Table table);

    // The collecting pass; false, with the error logged, without a single
    // "Archive" element.
    bool parse(Archive::Document& document);
    // The collecting pass, then the writing of the fields.
    void adapt(Archive::Document& document);

    // An entry of "type" `type` and "value" `value`.
    static Field field(const char* name, const char* type, const char* value);

private:
    const Table table_;
    std::map<QString, std::map<QString, QVector<Archive::Element>>> objects_;
};

}  // namespace Project
