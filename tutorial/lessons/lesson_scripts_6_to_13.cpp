// The scripts of lessons 6 to 13, as the program's lesson windows call them.
#include <array>

#include "lessons.h"

namespace tutorial::lessons {

std::span<const LessonScript* const> LessonsSixToThirteen() {
    static const std::array<const LessonScript*, 8> scripts = {
        &Lesson6Script(),  &Lesson7Script(),  &Lesson8Script(),  &Lesson9Script(),
        &Lesson10Script(), &Lesson11Script(), &Lesson12Script(), &Lesson13Script()};
    return scripts;
}

}  // namespace tutorial::lessons
