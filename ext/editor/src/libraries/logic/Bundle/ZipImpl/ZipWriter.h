#pragma once

#include <logic/Bundle/IContentWriter.h>

#include <memory>

class QString;

namespace Bundle {

// Writes a zip archive at a path, whole or not at all: the entries go to a
// temporary file beside the path, which Commit checks and then renames over
// the path. Until Commit has succeeded the file at the path keeps its
// previous content (or stays absent); a writer destroyed without a
// successful Commit (a failed save, an exception that unwinds its owners)
// removes its temporary file and leaves the path as it was.
class ZipWriter : public IContentWriter {
public:
    // Creates the folder of the path when it is missing and opens the
    // temporary archive; throws Korvel::Exception when it can't.
    explicit ZipWriter(const QString& path);
    ~ZipWriter() override;

    // Appends one deflated entry; throws Korvel::Exception when the entry
    // can't be written, and for a name that leaves the archive (see
    // IsInsideName). Never returns false.
    bool AddContent(const QString& name, const QByteArray& content) override;

    // Completes the archive, checks that it opens as a zip and puts it in
    // place of the file at the path. Throws Korvel::Exception when any of
    // this fails, or when an AddContent threw before; the path is then left
    // as it was. Once committed, further calls throw.
    void Commit();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Bundle
