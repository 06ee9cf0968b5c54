// Each lesson's exercises from the first step to the last, as the user presses Exercise, on the
// stand-in editor: each screen's whole text, its weight, the keys sent and what is left open.
#include <gtest/gtest.h>

#include <sstream>

#include "exercises_test_support.h"

namespace tutorial {
namespace {

using testing_support::DialogToWork;
using testing_support::ExerciseGuideTest;
using testing_support::Keys;
using testing_support::Opening;
using testing_support::Preferences;

// What one press of Exercise shows and sends. The text is written as the screens are listed:
// text ids joined by "/" (a line break) or "//" (a blank line), "+" joining without a break, and
// quoted words standing for themselves.
struct StepSeen {
    // Read by `Expected`; empty for a picture step, whose text is not compared with it.
    std::string_view text;
    bool bold = false;
    std::string keys = {};          // every key the editor received during the step
    // Left empty, the slot is not checked; it does not mean that the slot is empty.
    std::string_view slot0 = {};    // the design slot after the step, where it matters
    std::string_view picture = {};  // a picture step shows this in place of the text
};

// One lesson's whole run, and the parameter of one test. The steps build on each other: each
// starts from the screen, counter and open files that the one before left, so their order in the
// table is the order of the presses.
struct LessonRun {
    // Also the index into the tutorial's progress and step counters, and the number in the test's
    // name.
    int lesson = 0;
    // Whether a run opens at 0 or at 1, its first press shows the first step and leaves the
    // counter at 2.
    int openedAt = 1;  // the counter that the opening leaves
    std::vector<StepSeen> steps = {};
    // Compared in order after the last step, before the return to the menu closes them. Empty
    // means that nothing may be open.
    std::vector<std::string> designsAtEnd = {};  // open in the editor, the active one first
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing run as, say,
// "lesson 4" instead of the bytes of the struct.
void PrintTo(const LessonRun& run, std::ostream* out) {
    *out << "lesson " << run.lesson;
}

// Fields left out keep their defaults, and these count: a step without keys must send none, and a
// run without `designsAtEnd` must leave nothing open, as in lessons 1, 2 and 4. In lesson 10 the
// designs at the end stand in the reverse of the opening order: LEARN_2, LEARN_1 and HIERARCH are
// opened, and HIERARCH, the last, is active and comes first. Long texts are split over literals
// that the language joins, so a space has to stay at each break.
const LessonRun Runs[] = {
    {.lesson = 1,
     .openedAt = 0,
     .steps = {{"/ 11000 // 11001 // 11002 // 11003 // 11004", false, std::string(DialogToWork),
                "No_File"},
               {"/ 11050 // 11051 // 11052 // 11053 // 11054 // 11055 // 11056"},
               {"/ 11100 // 11101 // 11102 // 11103 // 11104 // 11105 // 11106 // 11107"},
               {"/ 11150 // 11151 // 11152 // 11153 // 11154 // 11155 // 11156"}}},
    {.lesson = 2,
     .steps = {{"/ 12050 // 12052 // 12053 // 12054 // 12055 // 12056", false,
                std::string(DialogToWork), "No_File"},
               {"/ 12100 // 12101 // 12102 // 12103 // 12104 // 12105 // 12106 // 12107"},
               {"/ 12150 // 12152 // 12153 // 12154 // 12155 // 12156"},
               {"/ 12200 // 12201 // 12202 // 12203 // 12204"}}},
    {.lesson = 3,
     .openedAt = 0,
     .steps = {{"/ 13000 // 13001", true, Opening("HIERARCH.DSN"), "HIERARCH.DSN"},
               {"/ 13050 // 13051 // 13052 // 13053 // 13054 // 13055 // 13056 // 13057"},
               {"/ 13100 // 13101 // 13102 // 13103 // 13104 // 13105 // 13106 // 13107"},
               {"/ 13150 // 13151 // 13152 // 13153 // 13154 // 13155"}},
     .designsAtEnd = {"C:\\WORK\\HIERARCH.DSN"}},
    {.lesson = 4,
     .steps = {{"/ 13000 // 14000 // 14001", true, std::string(Preferences)},
               {"/ 14050 // 14051 // 14052", false, std::string(DialogToWork), "No_File"},
               {"/ 14100 // 14101 // 14102 // 14103 // 14104 // 14105 // 14106 // 14107 // 14108",
                false, "", "LIBRARY1"},
               {"/ 14150 // 14151 // 14152 // 14153 // 14154 // 14155 // 14156 // 14157 // "
                "14158 // 14159 // 14160 // 14161 // 14162 // 14163 // 14164"},
               {"", false, "", "", "Exer4_1"},
               {"/ 14200 // 14201 // 14202 // 14203 // 14204 // 14205 // 14206 // 14207"},
               {"", false, "", "", "Exer4_2"},
               {"/ 14250 // 14252 // 14253 // 14254 // 14255 // 14256 // 14257 // 14258 // "
                "14259 // 14260 // 14261 // 14262",
                false, "", "NEWPART"}}},
    {.lesson = 5,
     .steps = {{"/ 13000 // 15000 // 15001", true, std::string(Preferences)},
               {"/ 13000 // 15002", true, Opening("PRACTICE.DSN"), "PRACTICE.DSN"},
               {"/ 15050 // 15051 // 15052 // 15053 // 15054 // 15055 + \"C:\\WORK\" // 15056 "
                "// 15057 // 15058 // 15059 // 15060 // 15061"},
               {"/ 15100 // 15101 // 15102 // 15103 // 15104 // 15105 // 15106 // 15107 // "
                "15108 // 15109"},
               {"/ 15150 // 15151 // 15152 // 15153 // 15154 // 15155 // 15156 // 15157 // "
                "15158 // 15159"},
               {"/ 15200 // 15201 // 15202 // 15203 // 15204 // 15205 // 15206 // 15207 // "
                "15208 // 15209"},
               {"", false, "", "", "Exer5_1"},
               {"/ 15250 // 15251 // 15252 // 15253 // 15254 // 15255 // 15256"},
               {"/ 15300 // 15301 // 15302 // 15303"}},
     .designsAtEnd = {"C:\\WORK\\PRACTICE.DSN"}},
    {.lesson = 6,
     .steps = {{"/ 13000 // 16000", true, Opening("HIERARCH.DSN"), "HIERARCH.DSN"},
               {"/ 16050 // 16051 // 16052 // 16053 // 16054 // 16055 // 16056 // 16057 // "
                "16058 // 16059"},
               {"/ 16100 // 16101 // 16102 // 16103 // 16104 // 16105"},
               {"/ 16150 // 16151 // 16152 // 16153 // 16154 // 16155 // 16156 // 16157 // 16158"},
               {"/ 16200 // 16201 // 16202 // 16203 // 16204 // 16205 // 16206"}},
     .designsAtEnd = {"C:\\WORK\\HIERARCH.DSN"}},
    {.lesson = 7,
     .steps = {{"/ 13000 // 17000 // 17001", true, std::string(Preferences)},
               {"/ 13000 // 17002", true, Opening("PRACTICE.DSN"), "PRACTICE.DSN"},
               {"/ 17050 // 17051 // 17052 // 17053 // 17054 // 17055 // 17056"},
               {"/ 17100 // 17051 // 17101 // 17102 // 17103 // 17104 // 17105"},
               {"/ 17150 // 17051 // 17151 // 17152 // 17153 // 17154 // 17155 // 17156 // 17157"},
               {"/ 17200 // 17051 // 17201 // 17202 // 17203 // 17204 // 17205"},
               {"/ 17250 // 17051 // 17251 // 17252 // 17253 // 17254"},
               {"/ 17300 // 17051 // 17301 // 17302 // 17303 // 17304 // 17305 // 17306 // "
                "17307 // 17308"},
               {"/ 17350 // 17051 // 17351 // 17352 // 17353 // 17354 // 17355 // 17356 // "
                "17357 // 17358"},
               {"/ 17400 // 17051 // 17401 // 17402 // 17403 // 17404 // 17405 // 17406 // 17407"}},
     .designsAtEnd = {"C:\\WORK\\PRACTICE.DSN"}},
    {.lesson = 8,
     .steps = {{"/ 13000 // 18000 // 18001", true, std::string(Preferences)},
               {"/ 13000 // 18002", true, Opening("HIERARCH.DSN"), "HIERARCH.DSN"},
               {"/ 18050 // 18051 // 18052 // 18053 // 18054 // 18055 // 18056"},
               {"/ 18100 // 18101 // 18102 // 18103 // 18104 // 18105"},
               {"/ 18150 // 18151 // 18152 // 18153 // 18154 // 18155 // 18156 // 18157 // "
                "18158 // 18159"},
               {"/ 18200 // 18201 // 18202 // 18203 // 18204 // 18205 // 18206 // 18207"},
               {"/ 18250 // 18251 // 18252 // 18253 // 18254 // 18255"},
               {"/ 18300 // 18301 // 18302 // 18303 // 18304 // 18305 // 18306 // 18307"}},
     .designsAtEnd = {"C:\\WORK\\HIERARCH.DSN"}},
    {.lesson = 9,
     .steps = {{"/ 13000 // 19000", true, Opening("HIERARCH.DSN"), "HIERARCH.DSN"},
               {"/ 19050 // 19051 // 19052 // 19053 // 19054 // 19055 // 19056 // 19057 // "
                "19058 // 19059 // 19060 // 19061 // 19062"},
               {"/ 19100 // 19101 // 19102 // 19103 // 19104 // 19105 // 19106 // 19107 // "
                "19108 // 19109 // 19110 // 19111 // 19112 // 19113 // 19114 // 19115"},
               {"/ 19150 // 19151 // 19152 // 19153 // 19154 // 19155 // 19156 // 19157"},
               {"/ 19200 // 19201 // 19202 // 19203"},
               {"/ 19250 // 19251 // 19252 // 19253 // 19254 // 19255 // 19256 // 19257"},
               {"/ 19300 // 19301 // 19302 // 19303 // 19304 // 19305 // 19306 // 19307 // "
                "19308 // 19309 // 19310 // 19311 // 19312 // 19313 // 19314 // 19315 // 19316 "
                "// 19317 // 19318 // 19319 // 19320"},
               {"/ 19350 // 19351 // 19352 // 19353 // 19354 // 19355 // 19356 // 19357"},
               {"/ 19400 // 19401 // 19402 // 19403 // 19404 // 19405"}},
     .designsAtEnd = {"C:\\WORK\\HIERARCH.DSN"}},
    {.lesson = 10,
     .steps = {{"/ 13000 // 20000 // \"HIERARCH.DSN\" / \"LEARN_1.KLB\" / \"LEARN_2.KLB\" // "
                "20001",
                true,
                Opening("LEARN_2.KLB") + Opening("LEARN_1.KLB") + Opening("HIERARCH.DSN") + "%(wc)",
                "HIERARCH.DSN"},
               {"/ 20050 // 20051 // 20052 // 20053 // 20054"},
               {"/ 20100 // 20101 // 20102 // 20103 // 20104"},
               {"/ 20150 // 20151 // 20152 // 20153 // 20154 // 20155 // 20156"},
               {"/ 20200 // 20201 // 20202 // 20203 // 20204 // 20205 // 20206"},
               {"/ 20250 // 20251 // 20252 // 20253 // 20254 // 20255 // 20256 // 20257 // "
                "20258 // 20259"},
               {"/ 20300 // 20301 // 20302 // 20303 // 20304 + \"C:\\WORK\" // 20305 // 20306 "
                "// 20307 // 20308 // 20309 // 20310 // 20311 // 20312 // 20313"},
               {"/ 20350 // 20351 // 20352 // 20353 // 20354"}},
     .designsAtEnd = {"C:\\WORK\\HIERARCH.DSN", "C:\\WORK\\LEARN_1.KLB", "C:\\WORK\\LEARN_2.KLB"}},
    // No report viewer is open: the review steps show their short error texts.
    {.lesson = 11,
     .steps = {{"/ 13000 // 21000", true, Opening("DCLOCK.DSN"), "DCLOCK.DSN"},
               {"/ 21050 // 21051 // 21052 // 21053 // 21054 // 21055 // 21056 // 21057 // "
                "21058 // 21059"},
               {"/ 21100 // 21101 // 21102 // 21103 // 21104 // 21105 // 21106"},
               {"/ 21150 // 21151 // 21152 // 21153 // 21154 // 21155"},
               {"/ 21204 // 21205"},
               {"/ 21250 // 21251 // 21252 // 21253 // 21254 // 21255"},
               {"/ 21304 // 21305"},
               {"/ 21350 // 21351 // 21352 // 21353 // 21354 // 21355 // 21356 // 21357 // "
                "21358 // 21359 // 21360 // 21361 // 21362"},
               {"/ 21400 // 21401 // 21402 // 21403 // 21404 // 21405 // 21406"},
               {"/ 21504 // 21505"}},
     .designsAtEnd = {"C:\\WORK\\DCLOCK.DSN"}},
    {.lesson = 12,
     .steps = {{"/ 13000 // 22005", true, Opening("HIERARCH.DSN"), "HIERARCH.DSN"},
               {"/ 22050 // 22051 // 22052 // 22053 // 22054"},
               {"/ 22100 // 22101 // 22102 // 22103 // 22104 // 22105 // 22106 // 22107"},
               {"/ 22150 // 22151 // 22152 // 22153 // 22154 // 22155 // 22156 // 22157 // 22158"},
               {"/ 22200 // 22201 // 22202 // 22203 // 22204 // 22205 // 22206"},
               {"/ 22250 // 22251 // 22252 // 22253 // 22254 // 22255 // 22256"}},
     .designsAtEnd = {"C:\\WORK\\HIERARCH.DSN"}},
    {.lesson = 13,
     .steps = {{"/ 13000 // 23005", true, Opening("BENCH.DSN"), "BENCH.DSN"},
               {"/ 23050 // 23051 / 23052 // 23053 // 23054 // 23055 // 23056 // 23057"},
               {"/ 23100 // 23101 // 23102 // 23103 // 23104 // 23105 // 23106 // 23107 // "
                "23108 // 23109 // 23110 // 23111 // 23112 // 23113"},
               {"/ 23150 // 23151 // 23152 // 23153 // 23154 // 23155 // 23156 // 23157 // "
                "23158 // 23159 // 23160 // 23161 // 23162 // 23163 // 23164 // 23165 // 23166"},
               {"/ 23200 // 23201 // 23202 // 23203 // 23204 // 23205 // 23206 // 23207 // "
                "23208 // 23209 // 23210 // 23211 // 23212 // 23213 // 23214 // 23215 // 23216 "
                "// 23217 // 23218 // 23219 // 23220 // 23221"},
               {"/ 23250 // 23251 // 23252 // 23253 // 23254 // 23255 // 23256 // 23257 // "
                "23258 // 23259"},
               {"/ 23300 // 23301 // 23302 // 23303 // 23304 // 23305 // 23306 // 23307 // "
                "23308 // 23309 // 23310 // 23311"},
               {"/ 23350 // 23351 // 23352 // 23353 // 23354 // 23355 // 23356 // 23357 // "
                "23358 // 23359 // 23360 // 23361 // 23362 // 23363 // 23364 // 23365 // 23366"}},
     .designsAtEnd = {"C:\\WORK\\BENCH.DSN"}},
};

class ExerciseRunTest : public ExerciseGuideTest, public ::testing::WithParamInterface<LessonRun> {
  protected:
    // Builds a screen's full text from its row. `/ 13000 // 16000` becomes a line break, text
    // 13000, a blank line and text 16000; `Text` turns the ids into wording, so the row holds
    // none. An empty row gives an empty string.
    std::string Expected(std::string_view listed) const {
        std::istringstream words{std::string(listed)};
        std::string text;
        // Splits at white space, so a quoted word in the table cannot contain a space, and `word`
        // is never empty when its first character is read.
        for (std::string word; words >> word;) {
            if (word == "/") {
                text += "\r\n";
            } else if (word == "//") {
                text += "\r\n\r\n";
            } else if (word.front() == '"') {
                // Takes off both quotes: `"C:\WORK"` has nine characters, and the seven after the
                // first one are kept.
                text += word.substr(1, word.size() - 2);
            } else if (word != "+") {
                // What is left must be a number, since `std::stoi` throws on a word that does not
                // begin with one. The plus sign adds nothing, because pieces are joined without a
                // break anyway.
                text += Text(std::stoi(word));
            }
        }
        return text;
    }
};

// Takes one lesson through a single fixture, so a state that one step leaves wrong, such as a
// hidden text box, shows up in the next step's checks.
TEST_P(ExerciseRunTest, FromTheFirstStepToTheLast) {
    const LessonRun& run = GetParam();
    const auto lesson = static_cast<std::size_t>(run.lesson);
    // Switched on for every run, because lesson 13's exercises need the option.
    t->HasCpd = -1;
    t->Progress[lesson] = 1;  // the lesson itself is finished
    OpenExercises(run.lesson, run.openedAt);
    // Lesson 5 takes its name from text 705. Lesson 13 does not follow the rule: its name is text
    // 2385, not 713.
    EXPECT_EQ(Member("Lesson_Name").caption(), Text(run.lesson == 13 ? 2385 : 700 + run.lesson));
    EXPECT_NE(TextShown().find(Text(820)), std::string::npos) << "the opening notice";

    int number = 0;
    for (const StepSeen& seen : run.steps) {
        ++number;
        // Adds the step to each failure message in this pass of the loop, since all steps share
        // the same checks.
        SCOPED_TRACE("step " + std::to_string(number));
        // A press on a button that is off runs nothing, so the checks below would describe the
        // step before; the run stops here instead.
        ASSERT_TRUE(Member("Next_Step").enabled());
        // The editor collects keys from step to step; clearing them leaves the keys of this press
        // alone.
        editor->clearReceivedKeys();
        // Must be read before the press, which replaces the text in all but the picture steps.
        const std::string before = TextShown();
        Press("Next_Step");
        ASSERT_TRUE(StepsOpen());
        EXPECT_EQ(t->LsnStep[lesson], number + 1);
        // The listed keys are brought to the form in which the editor reports them. A step without
        // keys expects none.
        EXPECT_EQ(editor->receivedKeys(), forms::formatKeys(Keys(seen.keys)));
        if (!seen.slot0.empty()) {
            EXPECT_EQ(t->ExerFiles[0], seen.slot0);
        }
        const bool picture = !seen.picture.empty();
        if (picture) {
            EXPECT_TRUE(Member(seen.picture).visible());
            EXPECT_EQ(TextShown(), before) << "the previous text stays in the hidden box";
        } else {
            EXPECT_EQ(TextShown(), Expected(seen.text));
            EXPECT_EQ(Member("TextBox").font().bold, seen.bold);
            // No step sets another size than the notice's.
            EXPECT_DOUBLE_EQ(Member("TextBox").font().pointSize, 9.75);
        }
        // Picture and text box exclude each other. The step after a picture has to show and enable
        // the box again: in lesson 4, step 5 shows Exer4_1 and step 6 returns to text.
        EXPECT_EQ(Member("Choose_Note").visible(), picture);
        EXPECT_EQ(Member("TextBox").visible(), !picture);
        EXPECT_EQ(Member("TextBox").enabled(), !picture);
        // `number` counts from 1, so it equals the number of steps at the last one; the button
        // goes off at that press and not one later.
        const bool last = number == static_cast<int>(run.steps.size());
        EXPECT_EQ(t->ExerDone, last ? 1 : 0);
        EXPECT_EQ(Member("Next_Step").enabled(), !last);
        // The 1 set before the run stays, and the last step adds 2 for the finished exercises,
        // which gives 3.
        EXPECT_EQ(t->Progress[lesson], last ? 3 : 1);
    }
    // Keys may be sent without waiting for the editor to act on them. Delivering what is left
    // makes the list of open designs final before it is compared.
    windows.deliverPendingKeys();
    EXPECT_EQ(editor->openDesigns(), run.designsAtEnd);
    forms::Form& menu = *app.loadedForm(window::LessonMenu);
    // All 13 markers are looked at, so a run that marks a wrong lesson is caught as well as one
    // that marks none.
    for (int marker = 1; marker <= 13; ++marker) {
        EXPECT_EQ(menu["Chk_" + std::to_string(marker) + "_Exr"].visible(), marker == run.lesson);
    }
    // The button is off: a further press runs nothing.
    Press("Next_Step");
    // After lesson 1's four steps the counter stands at 5 and must stay there.
    EXPECT_EQ(t->LsnStep[lesson], static_cast<int>(run.steps.size()) + 1);
    // Return to Menu asks nothing now and closes what the exercises opened.
    Press("Return_Tut");
    EXPECT_FALSE(StepsOpen());
    EXPECT_TRUE(editor->openDesigns().empty());
    EXPECT_TRUE(dialogs().shown().empty());
}

// Each row becomes a test of its own, named after its lesson, as in `Lesson10`. The lesson numbers
// must therefore differ, because GoogleTest does not accept two tests of one suite with the same
// name.
INSTANTIATE_TEST_SUITE_P(Lessons, ExerciseRunTest, ::testing::ValuesIn(Runs), [](const auto& info) {
    return "Lesson" + std::to_string(info.param.lesson);
});

}  // namespace
}  // namespace tutorial
