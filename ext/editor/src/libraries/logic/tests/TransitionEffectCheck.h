#pragma once

#include <media/tests/LogCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// Checks an engine's transition effects: a class that the effect factory
// knows gives an effect and no error; an unknown class gives none and its
// name reaches the error log.
template <class E>
void expectTransitionEffectsOf(E& engine, const std::string& knownClass) {
    LogCapture log(google::GLOG_ERROR);
    EXPECT_TRUE(engine.createTransitionEffect(knownClass));
    EXPECT_TRUE(log.messages().empty());

    EXPECT_FALSE(engine.createTransitionEffect("SettingsTransitionNoSuchKind"));
    const auto messages = log.messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message.find("SettingsTransitionNoSuchKind") != std::string::npos;
    })) << "the unknown class is logged";
}
