#pragma once
// The most likely state path through rows of log-domain scores, when staying
// in a state has probability `pysyminen` and every switch is equally likely.
// Because every switch costs the same, each step needs only the best state
// of the previous row: S steps per row instead of S².

#include <span>
#include <vector>

struct Viterbi {
    double pysyminen = 0.8;

    // One state per row. Needs pysyminen above 1 ÷ S (S ≥ 3 states; 0.5 for
    // fewer) and every row at least as long as the first.
    std::vector<int> polku(std::span<const std::vector<double>> rivit) const;
};
