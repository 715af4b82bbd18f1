// The migration driver: what it refuses, leaving the bytes as they were;
// the document written back with an indent of 4.
#include "MigrationTestSupport.h"

#include <logic/Project/AdaptOldVersions.h>

#include <interface/Serialize/ArchiveError.h>

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <string>

namespace {

TEST(MigrationDriverTest, TheDocumentIsWrittenBackIndentedByFour) {
    QByteArray xml("<Archive><RootObject type=\"A\" objectId=\"1\"><f type=\"int32_t\" value=\"3\"/></RootObject>"
                   "</Archive>");
    const std::string before = MigrationTests::tree(MigrationTests::parse(QString::fromUtf8(xml)));
    Project::adaptOldVersions(Project::kCurrentVersion, xml);
    EXPECT_NE(xml.indexOf("\n    <RootObject"), -1) << xml.toStdString();
    EXPECT_NE(xml.indexOf("\n        <f "), -1) << xml.toStdString();
    EXPECT_EQ(MigrationTests::tree(MigrationTests::parse(QString::fromUtf8(xml))), before);
}

TEST(MigrationDriverTest, WhatCanNotBeMigratedIsRefusedAndLeftAsItWas) {
    struct Row {
        const char* name;
        int version;
        QByteArray xml;
        const char* reason;
    };
    const QByteArray archive("<Archive><RootObject type=\"A\" objectId=\"1\"/></Archive>");
    const Row rows[] = {
        {"newer", 24, archive, "version 24"},
        {"far newer", 1 << 30, archive, "version 1073741824"},
        {"not yet migrated", 14, archive, "version 14"},
        {"negative", -3, archive, "version -3"},
        {"truncated", 22, archive.left(archive.size() - 4), "not well-formed"},
        {"empty", 22, QByteArray(), "no root element"},
        {"not XML", 22, QByteArray("PK\x03\x04\x00\xff\xfe garbage", 18), "not well-formed"},
        {"document type", 22,
         "<!DOCTYPE Archive [<!ENTITY a \"aaaaaaaaaa\">]><Archive><RootObject type=\"&a;\"/></Archive>",
         "document type declaration"},
        {"no archive", 22, "<Other><RootObject/></Other>", "\"Archive\""},
        {"two archives", 22, "<Other><Archive/><Archive/></Other>", "\"Archive\""},
    };
    for (const Row& row : rows) {
        QByteArray xml = row.xml;
        try {
            Project::adaptOldVersions(row.version, xml);
            ADD_FAILURE() << row.name << " was accepted";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(row.reason), std::string::npos) << row.name << ": " << error.what();
        }
        EXPECT_EQ(xml, row.xml) << row.name;
    }
}

}  // namespace
