#include "media/Vessaro/FormatFile.h"

#include <engine/IFormatFile.h>

#include <basekit/Exception.h>

#include <glog/logging.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <stdexcept>

namespace Korvel::Vessaro {

namespace {

using Json = nlohmann::json;

constexpr int videoKind = 1;
constexpr int audioKind = 2;
constexpr int supportedVersion = 1;
constexpr const char* writtenVersion = "1.0";

// The first number of a version made of numbers joined by ".".
int majorVersion(const std::string& version) {
    int major = 0;
    const char* end = version.data() + version.size();
    const auto [last, error] = std::from_chars(version.data(), end, major);
    if (error != std::errc() || (last != end && *last != '.'))
        BOOST_THROW_EXCEPTION(Korvel::AddStack<std::invalid_argument>("Not a version: " + version));
    return major;
}

FormatFile::StreamInfo readInfo(const Json& element, int index) {
    FormatFile::StreamInfo info;
    const std::string type = element.at("type").get<std::string>();
    if (type == "audio")
        info.type = audioKind;
    else if (type == "video")
        info.type = videoKind;
    else
        BOOST_THROW_EXCEPTION(Korvel::AddStack<std::domain_error>("Description error: unsupported stream type"));
    info.index = index;
    info.group = element.at("group").get<std::string>();
    info.name = element.at("name").get<std::string>();
    if (info.type == videoKind) {
        info.scale_factor = element.at("scale_factor").get<double>();
        if (element.contains("pip_position") && element.contains("pip_scale")) {
            info.pip_position = element.at("pip_position").get<std::string>();
            info.pip_scale = element.at("pip_scale").get<double>();
        }
    }
    return info;
}

std::vector<FormatFile::StreamInfo> readInfos(const std::string& text) {
    const Json document = Json::parse(text);
    const Json& project = document.at("vxrp");
    if (majorVersion(project.at("version").get<std::string>()) != supportedVersion)
        BOOST_THROW_EXCEPTION(Korvel::AddStack<std::domain_error>("Unsupported VXR Project version"));
    std::vector<FormatFile::StreamInfo> infos;
    const auto found = project.find("stream_infos");
    if (found == project.end() || found->is_null())
        return infos;
    // An object or a single value is counted as JSON counts it, and then
    // fails as an element of something that is not an array.
    for (std::size_t i = 0; i < found->size(); ++i)
        infos.push_back(readInfo(found->at(i), static_cast<int>(i)));
    return infos;
}

}  // namespace

std::vector<FormatFile::StreamInfo> FormatFile::GetStreamInfo(
    const boost::intrusive_ptr<const Korvel::Conf::IFormatFile>& file) {
    try {
        if (!file)
            throw std::invalid_argument("No container");
        const std::string text = file->GetKorvelSpecificMetadata();
        return text.empty() ? std::vector<StreamInfo>() : readInfos(text);
    } catch (const std::exception&) {
        LOG(WARNING) << "Deprecated or invalid VXR Project.";
        return {};
    }
}

std::string FormatFile::GenerateMetadata(const std::vector<StreamInfo>& infos) {
    Json document;
    Json& project = document["vxrp"];
    project["version"] = writtenVersion;
    for (const StreamInfo& info : infos) {
        Json element;
        element["type"] = info.type == audioKind ? "audio" : "video";
        element["group"] = info.group;
        element["name"] = info.name;
        if (info.type == videoKind) {
            element["scale_factor"] = info.scale_factor;
            if (info.group == "pip") {
                element["pip_scale"] = info.pip_scale;
                element["pip_position"] = info.pip_position;
            }
        }
        project["stream_infos"].push_back(std::move(element));
    }
    return document.dump();
}

}  // namespace Korvel::Vessaro
