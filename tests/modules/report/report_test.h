// The fixture of the report tests.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/clients/drawing_attributes.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/drawing_queries.h"
#include "tests/modules/report/support/report_world.h"

namespace report {

class ReportTest : public testing::Test, public ReportWorld {
protected:
    // A test that expects a message must take it from dialogs itself; whatever is still there at
    // the end makes the test fail.
    void TearDown() override { EXPECT_THAT(dialogs.Take(), testing::IsEmpty()); }
};

}  // namespace report
