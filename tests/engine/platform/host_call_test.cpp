// Host calls through the registry port: arguments are checked against the signature.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_registry.h"
#include "log_capture.h"
#include "platform/host_call.h"

namespace {

class HostCallTest : public ::testing::Test {
protected:
    // The port is shared by the whole process, so it is cleared before and after each test; a
    // registered method would otherwise still be there for the next one.
    void SetUp() override { loom::HostCall::install(nullptr); }
    void TearDown() override { loom::HostCall::install(nullptr); }
};

TEST_F(HostCallTest, ArgumentsMustFitTheSignature) {
    std::vector<std::string> received;
    HostRegistry::install().registerMethod("a/B", "m", "(JI)V", [&](const auto& args) {
        received.push_back(args[0].toString() + "," + args[1].toString());
    });
    loom::test::LogCapture log;
    EXPECT_TRUE(loom::HostCall::callStatic("a/B", "m", "(JI)V", {7LL, 3}));
    // There is no widening: J wants a 64-bit argument, so a plain int 7 is refused though 7LL
    // passes.
    EXPECT_FALSE(loom::HostCall::callStatic("a/B", "m", "(JI)V", {7, 3}));
    EXPECT_FALSE(loom::HostCall::callStatic("a/B", "m", "(JI)V", {7LL}));
    EXPECT_FALSE(loom::HostCall::callStatic("a/B", "m", "(Z)V", {7}));
    EXPECT_FALSE(loom::HostCall::callStatic("a/B", "m", "(I)I", {7}));
    EXPECT_EQ(received, std::vector<std::string>{"7,3"});
    // One refusal is for the argument's type and one for the missing argument; the other two calls
    // are refused for the signature itself.
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "do not match the signature"), 2u) << log.dump();
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "unsupported signature"), 2u) << log.dump();
}

}  // namespace
