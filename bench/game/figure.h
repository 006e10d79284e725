#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// One benchmark figure beside its budget, printed as
// "NAME: VALUE UNIT (budget BUDGET UNIT) ok|over". Times, memory and shares have a ceiling;
// speeds and ratios to a bare loop have a floor.
struct Figure {
    std::string name;
    double value;
    const char* unit;
    double budget;
    bool budgetIsFloor = false;  // the value must reach the budget rather than stay under it

    bool withinBudget() const { return budgetIsFloor ? value >= budget : value <= budget; }
    void print() const {
        std::printf("%s: %.2f %s (budget %.2f %s) %s\n", name.c_str(), value, unit, budget, unit,
                    withinBudget() ? "ok" : "over");
        std::fflush(stdout);
    }
};

inline double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}
