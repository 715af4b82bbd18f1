#pragma once

// Stands in for the resource controller: records every registration as
// "<key> <type> <path>".

#include <interface/PubSub/Subscriber.h>
#include <interface/Resource/Messages.h>
#include <interface/Types/String.h>

#include <string>
#include <typeinfo>
#include <vector>

class ResourceLog : public PubSub::Subscriber<Resource::RegisterRequest> {
public:
    ResourceLog() : PubSub::Agent("ResourceLog") { subscribeAll(typeid(Resource::Object).name()); }
    ~ResourceLog() override { unsubscribeAll(typeid(Resource::Object).name()); }

    void notify(const Resource::RegisterRequest& request) override {
        const Resource::Object& resource = *request.object;
        entries.push_back(resource.key + " " + std::to_string(int(resource.type)) + " " +
                          request.path->toStdString());
    }

    std::vector<std::string> entries;
};
