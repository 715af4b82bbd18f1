#pragma once

namespace Archive {
class Document;
}

namespace Project {

// One rewriting of a stored archive's XML document, run before the archive
// reader sees it.
class AbstractAdaptor {
public:
    virtual ~AbstractAdaptor() = default;
    virtual void adapt(Archive::Document& document) = 0;
};

}  // namespace Project
