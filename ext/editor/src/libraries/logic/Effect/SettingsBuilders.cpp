#include "logic/Effect/SettingsBuilders.h"

#include <glog/logging.h>

#include <stdexcept>

namespace Effect {

void SettingsBuilders::add(const std::string& id, std::string implementation, Make make) {
    if (!rows_.emplace(id, Row{std::move(implementation), std::move(make)}).second)
        throw std::logic_error("Effect settings for the id " + id + " are built twice");
}

const SettingsBuilders::Row* SettingsBuilders::find(const std::string& id) const {
    const auto row = rows_.find(id);
    return row == rows_.end() ? nullptr : &row->second;
}

namespace Details {

void logOtherKind(const Object& effect) {
    LOG(WARNING) << "Effect " << effect.GetNameInArchive() << " carries the id " << effect.id << " of another kind; it gets no settings";
}

}  // namespace Details

}  // namespace Effect
