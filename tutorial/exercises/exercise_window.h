#pragma once
// The exercise window's parts, shared by the files of this folder.

#include "exercises.h"

namespace tutorial {

// The window's layout, as designed.
const forms::FormDesign& ExerciseWindowDesign();

// Binds the window's handlers when it loads.
void BindExerciseWindow(Tutorial& t, forms::Form& form);

// Return to Menu: ends the exercises, tidies the editor and shows the home menu centred.
void ReturnToMenu(Tutorial& t);

// Width and least height of the window, twips.
inline constexpr int StepsWidth = 4020;
inline constexpr int StepsMinimumHeight = 3000;
// What the two panels and their edges take of the window's height.
inline constexpr int StepsPanelsHeight = 2630;
inline constexpr int StepsTextTop = 840;
// Help context of the exercise window.
inline constexpr std::uint32_t StepsHelpContext = 1004;

}  // namespace tutorial
