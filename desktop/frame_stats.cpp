/*
 * Keeps recent frame intervals in a ring and works out the rate and percentile on request; neither
 * depends on the order of the entries.
 */
#include "frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

void FrameStats::frameShown(double seconds) {
    // While the ring fills, next_ stays 0, which is then the oldest entry and the first
    // overwritten.
    if (intervals_.size() < kFramesKept) {
        intervals_.push_back(seconds);
        return;
    }
    intervals_[next_] = seconds;
    next_ = (next_ + 1) % kFramesKept;
}

double FrameStats::framesPerSecond() const {
    const double total = std::accumulate(intervals_.begin(), intervals_.end(), 0.0);
    return total > 0 ? static_cast<double>(intervals_.size()) / total : 0.0;
}

double FrameStats::slowestPercentileMs(double percentile) const {
    if (intervals_.empty()) return 0.0;
    std::vector<double> sorted = intervals_;
    // The nearest rank: the smallest interval at least `percentile` % of them do not exceed.
    const auto rank =
        static_cast<size_t>(std::ceil(percentile / 100.0 * static_cast<double>(sorted.size())));
    // For 120 intervals at 99 %, ceil(118.8) is rank 119, index 118: the second slowest. The clamp
    // keeps 0 % on the first entry.
    const size_t index = std::clamp<size_t>(rank, 1, sorted.size()) - 1;
    // Reorders the entries, hence the copy: the ring must keep its order.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(index), sorted.end());
    return sorted[index] * 1000.0;
}

std::string FrameStats::text() const {
    char line[48];
    std::snprintf(line, sizeof line, "%.0f fps  99%%: %.1f ms", framesPerSecond(),
                  slowestPercentileMs());
    return line;
}
