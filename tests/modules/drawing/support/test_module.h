// A started module whose functions and resources come from a file beside the test programs.
#pragma once

#include <string_view>

#include "framework/tasks/module.h"
#include "platform/library.h"

class TestModule : public TskVornModule {
public:
    TestModule(std::string_view displayName, std::string_view fileName);

private:
    platform::Library file_;
};
