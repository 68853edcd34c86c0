/*
 * When two or more tests are selected, starts the program anew for each of them. Google Test
 * announces the run to OneProcessEach, which has PassesAlone execute this same program with a
 * filter for one test. That child installs the same listener, finds a single test selected and
 * lets it run normally. The parent prints the totals and exits from within the listener, before
 * running a test itself.
 */
#include "tests/support/test_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SelectedTests(const testing::UnitTest& tests) {
    std::vector<std::string> names;
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            if (test.should_run()) names.push_back(std::string(suite.name()) + "." + test.name());
        }
    }
    return names;
}

bool PassesAlone(const std::string& name) {
    const std::string filter = "--gtest_filter=" + name;
    // Puts what is still buffered ahead of the child's output.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execl("/proc/self/exe", "test", filter.c_str(), "--gtest_brief=1", nullptr);
        // Reached only if execl fails; the non-zero status counts the test as failed.
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

// The filter has been applied only once the run starts, hence a listener.
class OneProcessEach : public testing::EmptyTestEventListener {
    void OnTestIterationStart(const testing::UnitTest& tests, int) override {
        const std::vector<std::string> names = SelectedTests(tests);
        if (names.size() < 2) return;
        std::vector<std::string> failed;
        for (const std::string& name : names) {
            if (!PassesAlone(name)) failed.push_back(name);
        }
        for (const std::string& name : failed) std::printf("FAILED: %s\n", name.c_str());
        std::printf("%zu passed, %zu failed\n", names.size() - failed.size(), failed.size());
        // _exit does not flush stdio, so the summary could be lost without this.
        std::fflush(nullptr);
        _exit(failed.empty() ? 0 : 1);
    }
};

}  // namespace

int QxRunTests(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The listener list takes ownership of the new object.
    testing::UnitTest::GetInstance()->listeners().Append(new OneProcessEach);
    return RUN_ALL_TESTS();
}
