#pragma once

#include <QtCore/QString>

namespace Bundle {

// The names of a bundle's description file and of its parts: which file
// describes the bundle, which file is its manifest, and the elements and
// attributes that state them.
struct DescriptionParseRules {
    DescriptionParseRules(const QString& descriptionFileName, const QString& manifestFileName);

    QString descriptionFileName;
    QString manifestFileName;
    QString rootTag;
    QString projectTag;
    QString fileAttribute;
    QString versionAttribute;
    // Where a bundle keeps values of its own (content packages keep their
    // identifier there).
    QString additionalsTag;
};

// The rules of saved user items: "version.xml" describing "config.xml".
DescriptionParseRules createParseRules();

}  // namespace Bundle

// The rules of project files: "versions.xml" describing "project.xml".
Bundle::DescriptionParseRules createParseRules();
