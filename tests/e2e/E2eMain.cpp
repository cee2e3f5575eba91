// The end-to-end tests' main: each test writes into a folder of its own
// (bin/e2e-tests/<suite>.<test>), so tests that run side by side never share a
// trace or a copy of the server, and a failure among many can be read from
// that folder alone: the stand-ins' traces, the server copy it ran, and the
// server's log, copied there when the test ends.
#include "Harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RunFolders final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override {
        std::string name = std::string(test.test_suite_name()) + "." + test.name();
        for (char& c : name) {
            if (c == '/' || c == '\\') c = '_';
        }
        tarvo::e2e::UseRunFolder(tarvo::e2e::BinFolder() + "\\e2e-tests\\" + name);
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::string log = tarvo::e2e::LogPath();
        ::CopyFileA(log.c_str(), (tarvo::e2e::TraceFolder() + "\\Tarvo81_Ldr.log").c_str(), FALSE);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunFolders);
    return RUN_ALL_TESTS();
}
