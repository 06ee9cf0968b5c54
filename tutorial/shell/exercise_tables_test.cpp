/*
 * Checks the two tables of file names against the shipped folder and against each other, without
 * starting a tutorial.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "shell.h"

namespace tutorial {
namespace {

TEST(ExerciseFileTable, EverySourceShipsWithTheTutorial) {
    const std::filesystem::path folder = LESSONAR_EXERCISES_DIR;
    for (const ExerciseFile& file : ExerciseFileTable) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / std::string(file.source)))
            << file.source;
    }
}

TEST(WorkFileList, CoversEveryWorkingCopy) {
    for (const ExerciseFile& file : ExerciseFileTable) {
        bool covered = false;
        for (const WorkFile& entry : WorkFileList) {
            // One matching pattern is enough, so an entry may be a wildcard that covers several
            // working names.
            covered = covered || desktop::matchesDosPattern(file.working, entry.name);
        }
        EXPECT_TRUE(covered) << file.working;
    }
}

TEST(WorkFileList, NeverNamesTheProgressRecord) {
    for (const WorkFile& entry : WorkFileList) {
        // The progress record lies in the same folder as the work files, so a pattern that matched
        // it would count it among them.
        EXPECT_FALSE(desktop::matchesDosPattern(ProgressFileName, entry.name)) << entry.name;
    }
}

}  // namespace
}  // namespace tutorial
