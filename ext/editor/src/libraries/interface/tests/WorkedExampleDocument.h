#pragma once

// The archive format's worked example: the document that a scene with two
// items and a frame held by value gives, with the object ids filled in.

#include <cstdint>
#include <string>

namespace Sample {

struct WorkedExampleIds {
    std::uint64_t header[5];  // the header list, then its four entries
    std::uint64_t scene, frame, first, second;
};

inline std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The archive format's worked example, with its ids as placeholders.
inline const char* const kWorkedExample = R"(<?xml version="1.0" encoding="UTF-8"?>
<Archive>
    <RootObject type="Predeclarator" objectId="{h0}">
        <predeclarations type="Array" size="4">
            <Item type="Item" index="1">
                <Data type="Predeclare" objectId="{h1}">
                    <typeName type="String" value="Sample::Scene"/>
                    <oid type="ObjectRef" value="{10}"/>
                    <poid type="ObjectRef" value="0"/>
                    <refs type="Array" size="1">
                        <Item type="Item" index="1">
                            <Data type="ObjectRef" value="{11}"/>
                        </Item>
                    </refs>
                </Data>
            </Item>
            <Item type="Item" index="2">
                <Data type="Predeclare" objectId="{h2}">
                    <typeName type="String" value="Sample::Frame"/>
                    <oid type="ObjectRef" value="{11}"/>
                    <poid type="ObjectRef" value="{10}"/>
                    <refs type="Array" size="0"/>
                </Data>
            </Item>
            <Item type="Item" index="3">
                <Data type="Predeclare" objectId="{h3}">
                    <typeName type="String" value="Sample::Item"/>
                    <oid type="ObjectRef" value="{12}"/>
                    <poid type="ObjectRef" value="0"/>
                    <refs type="Array" size="0"/>
                </Data>
            </Item>
            <Item type="Item" index="4">
                <Data type="Predeclare" objectId="{h4}">
                    <typeName type="String" value="Sample::Item"/>
                    <oid type="ObjectRef" value="{13}"/>
                    <poid type="ObjectRef" value="0"/>
                    <refs type="Array" size="0"/>
                </Data>
            </Item>
        </predeclarations>
    </RootObject>
    <RootObject type="Sample::Scene" objectId="{10}">
        <title type="StringPtr" isNull="0" value="Intro &amp; outro"/>
        <speed type="double" value="0.5" binaryData="P+AAAAAAAAA="/>
        <frame type="Sample::Frame" objectId="{11}">
            <width type="int32_t" value="1920"/>
            <visible type="bool" value="1"/>
        </frame>
        <lead type="ObjectRef" value="{12}"/>
        <items type="Array" size="2">
            <Item type="Item" index="1">
                <Data type="ObjectRef" value="{12}"/>
            </Item>
            <Item type="Item" index="2">
                <Data type="ObjectRef" value="{13}"/>
            </Item>
        </items>
    </RootObject>
    <RootObject type="Sample::Item" objectId="{12}">
        <name type="String" value="first"/>
    </RootObject>
    <RootObject type="Sample::Item" objectId="{13}">
        <name type="String" value="second"/>
    </RootObject>
    <RootRef type="ObjectRef" value="{10}"/>
</Archive>
)";

inline std::string workedExampleDocument(const WorkedExampleIds& ids) {
    std::string document = kWorkedExample;
    for (int i = 0; i < 5; ++i)
        document = replaceAll(document, "{h" + std::to_string(i) + "}", std::to_string(ids.header[i]));
    document = replaceAll(document, "{10}", std::to_string(ids.scene));
    document = replaceAll(document, "{11}", std::to_string(ids.frame));
    document = replaceAll(document, "{12}", std::to_string(ids.first));
    return replaceAll(document, "{13}", std::to_string(ids.second));
}

}  // namespace Sample
