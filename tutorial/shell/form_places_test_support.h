#pragma once
// Places and sizes of a window's controls written out as a table, and the check that the loaded
// window matches it.

#include <gtest/gtest.h>

#include <span>
#include <string_view>

#include "forms.h"
#include "names.h"

namespace tutorial::testing_support {

// One control's place in twips from the top left of its container. A size of 0 and an empty
// container are left unchecked; "window" is the form itself.
struct Place {
    std::string_view control;
    int left, top, width = 0, height = 0;
    std::string_view container = {};
};

inline void ExpectPlace(forms::Form& form, const Place& p) {
    const forms::Control& c = form[p.control];
    EXPECT_EQ(c.left(), p.left) << p.control << " left";
    EXPECT_EQ(c.top(), p.top) << p.control << " top";
    if (p.width != 0) {
        EXPECT_EQ(c.width(), p.width) << p.control << " width";
    }
    if (p.height != 0) {
        EXPECT_EQ(c.height(), p.height) << p.control << " height";
    }
    if (p.container == "window") {
        EXPECT_EQ(c.container(), nullptr) << p.control << " lies on the window";
    } else if (!p.container.empty()) {
        ASSERT_NE(c.container(), nullptr) << p.control << " lies in " << p.container;
        EXPECT_TRUE(forms::nameKey(c.container()->name()) == forms::nameKey(p.container))
            << p.control << " lies in " << c.container()->name() << ", not " << p.container;
    }
}

inline void ExpectPlaces(forms::Form& form, std::span<const Place> places) {
    for (const Place& p : places) {
        ExpectPlace(form, p);
    }
}

}  // namespace tutorial::testing_support
