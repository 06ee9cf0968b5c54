// A program that exports GetEditorApplication but neither selection function.
#include <gmock/gmock.h>

#include "pivotlet_test_fixture.h"

namespace pivotlet {
namespace {

using testing::ElementsAre;
using testing_support::PivotletTest;

TEST_F(PivotletTest, ACommandWithoutItsHostFunctionEndsAfterTheViewTest) {
    auto design = Load("rotation.design");
    struct Case {
        bool designCommand;
        int physical;
        std::vector<std::string> log;
    };
    // The view test comes first: with physical 1 the design command logs only the view error,
    // although GetNextSelectedPage is missing in that case too.
    const Case cases[] = {
        {true, 0, {"ERROR:Host function 'GetNextSelectedPage' not found"}},
        {false, 0, {"ERROR:Host function 'GetNextSelectedObject' not found"}},
        {true, 1, {"ERROR: Cannot perform edits while in the physical view"}},
    };
    for (const Case& c : cases) {
        // A session for each case keeps the messages of earlier cases out of the log compared
        // below.
        host::EditorSession fresh(catalog);
        if (c.designCommand) {
            RunDesign(design.get(), c.physical);
        } else {
            RunPage(&Find<vaultlib::DboPage>(*design, "P1"), c.physical);
        }
        EXPECT_EQ(fresh.Log(), c.log);
        EXPECT_TRUE(fresh.Boxes().empty());
        EXPECT_EQ(fresh.WaitCursorsBegun(), 0);
    }
    // The three cases share one design and report location, so checking once after the loop covers
    // them all.
    EXPECT_EQ(Report(), "<none>");
    EXPECT_EQ(Find<vaultlib::DboAlias>(*design, "A1").Rotation(), vaultlib::DboValue::kRotation270);
}

}  // namespace
}  // namespace pivotlet
