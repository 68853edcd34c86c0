/*
 * Loads the library from the bin folder next to the application's folder and marks the module as
 * successfully started.
 */
#include "tests/modules/drawing/support/test_module.h"

#include <gtest/gtest.h>

#include "tests/support/folders.h"

TestModule::TestModule(std::string_view displayName, std::string_view fileName)
    : TskVornModule(displayName, {}),
      file_(platform::Library::Load(AppFolder() + "/../bin/" + std::string(fileName))) {
    EXPECT_TRUE(file_) << file_.FailureText();
    TSKHANDLESET(&file_);
    TskInitSuccessfulSet(true);
}
