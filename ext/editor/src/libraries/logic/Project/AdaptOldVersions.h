#pragma once

#include <functional>
#include <memory>
#include <vector>

class QByteArray;
namespace Archive {
class Document;
}

namespace Project {

class AbstractAdaptor;

// The archive version that new project files state.
constexpr int kCurrentVersion = 23;

// The indentation a level of a migrated archive written back: none, which
// would grow with the depth.
constexpr int kMigratedIndent = 0;

// One step of the migration: the adaptor made for archives of `lastVersion`
// and older.
struct MigrationStep {
    const char* name;
    int lastVersion;
    std::function<std::unique_ptr<AbstractAdaptor>()> make;
    // Whether it looks up, adds or removes predeclarations: after the last
    // step that does, the document's index of them goes.
    bool declares = false;
};

// The steps in the order they run.
const std::vector<MigrationStep>& migrationChain();

// Runs, in order, every step of `chain` that an archive of `version` needs,
// each adaptor destroyed before the next is made; after the last of them
// that declares, the document's index of the predeclarations goes.
void runChain(const std::vector<MigrationStep>& chain, int version, Archive::Document& document);

// Brings the archive `xml` of a project file of `version` to the current
// version, before its objects are read, and writes it back an element a
// line, indented by kMigratedIndent; a version below 0 takes every step.
// Throws, leaving `xml` as it was, for a version newer than kCurrentVersion
// (naming it), for bytes that are not a well-formed archive, hold a
// document type declaration or too many elements for their size
// (Serialize::ArchiveError), and for a document without a single "Archive"
// element.
void adaptOldVersions(int version, QByteArray& xml);

}  // namespace Project
