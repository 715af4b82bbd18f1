#pragma once

#include <interface/Message/Types/Message.h>
#include <interface/Package/Object.h>
#include <interface/Types/String.h>

#include <deque>

// Requests to the package deployer and the package controller. Both are
// routed by no package: they reach the endpoints subscribed to every package.
namespace Package {

// Deploys each package file; no answer.
class DeployRequest : public Message::Types::Request<Object> {
public:
    explicit DeployRequest(std::deque<Types::String> files) : Request(nullptr), files(std::move(files)) {}
    std::deque<Types::String> files;
};

// The store of deployed packages has changed; no answer.
class StorageUpdateRequest : public Message::Types::Request<Object> {
public:
    StorageUpdateRequest() : Request(nullptr) {}
};

}  // namespace Package
