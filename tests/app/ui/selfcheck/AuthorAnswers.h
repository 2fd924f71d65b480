#pragma once

#include <QString>

// What the self-check's runs share: their lines to standard output, and the author's answers to message boxes.
namespace CorvSelfCheck {

// Writes the line to standard output at once, for the test that reads it as the program runs.
void Say(const QString &line);

// From now on, answers each message box the program shows as the author would: Yes where it has one, else OK.
// Each box's text is said first ("answered: ...").
void AnswerMessageBoxes();

} // namespace CorvSelfCheck
