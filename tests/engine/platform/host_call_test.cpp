// Host calls through an installed port: arguments are checked against the signature before
// the port hears of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "log_capture.h"
#include "platform/host_call.h"
#include "platform/host_port.h"

namespace {

// A host with the one method a/B.m(JI)V, which writes down what it receives.
class OneMethodPort : public loom::HostPort {
public:
    explicit OneMethodPort(std::vector<std::string>& received) : received_(received) {}
    bool callStatic(const char* classPath, const char* method, const char* signature,
                    const std::vector<loom::HostArg>& args) override {
        if (std::string(classPath) != "a/B" || std::string(method) != "m" ||
            std::string(signature) != "(JI)V")
            return false;
        received_.push_back(args[0].toString() + "," + args[1].toString());
        return true;
    }

private:
    std::vector<std::string>& received_;
};

class HostCallTest : public ::testing::Test {
protected:
    // The port is shared by the whole process, so it is cleared before and after each test; a
    // registered method would otherwise still be there for the next one.
    void SetUp() override { loom::HostCall::install(nullptr); }
    void TearDown() override { loom::HostCall::install(nullptr); }
};

TEST_F(HostCallTest, ArgumentsMustFitTheSignature) {
    std::vector<std::string> received;
    loom::HostCall::install(std::make_unique<OneMethodPort>(received));
    loom::test::LogCapture log;
    EXPECT_TRUE(loom::HostCall::callStatic("a/B", "m", "(JI)V", {7LL, 3}));
    EXPECT_FALSE(loom::HostCall::callStatic("a/B", "m", "(JI)V", {7, 3}));
    EXPECT_FALSE(loom::HostCall::callStatic("a/B", "m", "(JI)V", {7LL}));
    EXPECT_FALSE(loom::HostCall::callStatic("a/B", "m", "(Z)V", {7}));
    EXPECT_FALSE(loom::HostCall::callStatic("a/B", "m", "(I)I", {7}));
    EXPECT_EQ(received, std::vector<std::string>{"7,3"});
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "do not match the signature"), 2u) << log.dump();
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "unsupported signature"), 2u) << log.dump();
}

}  // namespace
