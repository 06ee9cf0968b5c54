#pragma once
// Lesson 1's toolbar strip as the tests expect it, written out from what each button must show
// and say, independently of the table in the code.
#include <string_view>

namespace tutorial::viewer::testing_support {

// The hot spots in their order along the strip.
struct HotSpotCase {
    std::string_view name;
    int left;
    std::string_view pressed, normal;
    int text;  // 0: the snap-grid toggle
};
inline constexpr HotSpotCase HotSpotCases[] = {
    {"Image01", 0, "Btn21", "Btn01", 1162},    {"Image02", 350, "Btn22", "Btn02", 1163},
    {"Image03", 690, "Btn23", "Btn03", 1164},  {"Image04", 1160, "Btn24", "Btn04", 1165},
    {"Image05", 1620, "Btn25", "Btn05", 1166}, {"Image06", 1960, "Btn26", "Btn06", 1167},
    {"Image07", 2310, "Btn27", "Btn07", 1168}, {"Image08", 2770, "Btn28", "Btn08", 1169},
    {"Image09", 3120, "Btn29", "Btn09", 1170}, {"Image10", 3590, "Btn30", "Btn10", 1171},
    {"Image11", 3930, "Btn31", "Btn11", 1172}, {"Image12", 4280, "Btn32", "Btn12", 1173},
    {"Image13", 4620, "Btn33", "Btn13", 1174}, {"Image14", 5080, "Btn34", "Btn14", 1175},
    {"Image15", 5430, "Btn35", "Btn15", 1176}, {"Image16", 5770, "Btn36", "Btn16", 1177},
    {"Image17", 6115, "Btn37", "Btn17", 1178}, {"Image18", 6465, "Btn38", "Btn18", 1179},
    {"Image19", 6810, "Btn39", "Btn19", 1180}, {"Image22", 7275, "Btn44", "Btn43", 0},
    {"Image20", 7740, "Btn40", "Btn20", 1181}, {"Image21", 8205, "Btn42", "Btn41", 1183},
};

}  // namespace tutorial::viewer::testing_support
