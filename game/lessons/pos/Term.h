#pragma once

#include <string>

// One question of the points-of-sail quiz: a point of sail from the term file and how well the learner
// knows it.
class Term {
public:
    int mastery = 0;
    // The point's title as the term file spells it ("|" for each space).
    std::string pointOfSailAnswer;
    // Its line in the term file, from 0.
    int initIndex = 0;
};
