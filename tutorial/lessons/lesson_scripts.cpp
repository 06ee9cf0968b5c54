// The scripts of lessons 1 to 5, as the program's lesson windows call them.
#include <array>

#include "lessons.h"

namespace tutorial::lessons {

std::span<const LessonScript* const> LessonsOneToFive() {
    static const std::array<const LessonScript*, 5> scripts = {
        &Lesson1Script(), &Lesson2Script(), &Lesson3Script(), &Lesson4Script(), &Lesson5Script()};
    return scripts;
}

}  // namespace tutorial::lessons
