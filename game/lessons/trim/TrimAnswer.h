#pragma once

#include <string>

// One point of sail and tack of the trim test, with the mastery the learner has shown on it so far.
class TrimAnswer {
public:
    int mastery = 0;
    std::string pointOfSailName;  // "CloseHauled Port", "Run"...
    int initIndex = 0;            // its place in the lesson's nine learn headings
};
