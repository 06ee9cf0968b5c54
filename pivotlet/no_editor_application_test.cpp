// A program that exports none of the editor's functions: the plug-in has no application
// object to ask or show anything with, so a command ends after the view test.
#include <gmock/gmock.h>

#include "pivotlet_test_fixture.h"

namespace pivotlet {
namespace {

using testing::ElementsAre;
using testing_support::PivotletTest;

TEST_F(PivotletTest, ACommandWithoutTheApplicationObjectEndsAfterTheViewTest) {
    auto design = Load("rotation.design");
    RunDesign(design.get());
    RunPage(&Find<vaultlib::DboPage>(*design, "P1"));
    RunPage(nullptr, 1);
    EXPECT_THAT(session.Log(),
                ElementsAre("ERROR:Host function 'GetEditorApplication' not found",
                            "ERROR:Host function 'GetEditorApplication' not found",
                            "ERROR: Cannot perform edits while in the physical view"));
    EXPECT_TRUE(session.Boxes().empty());
    EXPECT_EQ(session.Beeps(), 0);  // nothing to beep with
    EXPECT_EQ(Report(), "<none>");
    EXPECT_EQ(Find<vaultlib::DboAlias>(*design, "A1").Rotation(), vaultlib::DboValue::kRotation270);
}

}  // namespace
}  // namespace pivotlet
