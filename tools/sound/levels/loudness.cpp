/*
 * Measures a stereo sound's gated loudness and its mean sample value, and turns amplitudes into
 * decibels. For loudness, each channel runs through a shelf filter and then a low cut, and the
 * squared outputs of both are averaged over overlapping blocks. Those block means are gated twice,
 * and the second gate depends on the mean that survived the first. Filter state starts at zero in
 * each call, so calls share nothing.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace levels {

namespace {

constexpr double kPi = 3.141592653589793;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // The last two inputs and outputs carry over between calls, so samples must come in order and
    // each channel needs its own filter.
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages, their constants derived for any sample rate from the
// analogue prototypes that the 48 kHz coefficients of the standard come from.
Biquad headShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad lowCut(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant input settles to no output.
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

std::vector<double> weightedSquares(const std::vector<float>& channel, int rate) {
    Biquad shelf = headShelf(rate), cut = lowCut(rate);
    std::vector<double> out(channel.size());
    for (size_t i = 0; i < channel.size(); ++i) {
        const double y = cut.run(shelf.run(channel[i]));
        out[i] = y * y;
    }
    return out;
}

double blockLoudness(double meanSquare) {
    // The floor keeps the logarithm finite for silence: 1e-20 gives about -200.7, well under the
    // -70 gate.
    return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-20));
}

}  // namespace

double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right,
                          int rate) {
    const std::vector<double> l = weightedSquares(left, rate), r = weightedSquares(right, rate);
    // At 48000 Hz a block is 19200 samples and the hop 4800. A tail too short for a block is not
    // counted.
    const size_t block = static_cast<size_t>(rate) * 4 / 10, hop = block / 4;
    std::vector<double> blocks;  // mean square of both channels added, per block
    for (size_t start = 0; start + block <= l.size(); start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i) sum += l[i] + r[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    auto gatedMean = [&blocks](double gate) {
        double sum = 0;
        size_t n = 0;
        for (double z : blocks) {
            if (blockLoudness(z) > gate) sum += z, ++n;
        }
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    const double absolute = gatedMean(-70);
    // Zero means that no block passed, as with a sound shorter than one block.
    if (absolute == 0) return -70;
    // A first mean of -20 puts the second gate at -30.
    return blockLoudness(gatedMean(blockLoudness(absolute) - 10));
}

double dcOffset(const std::vector<float>& left, const std::vector<float>& right) {
    double sum = 0;
    for (float v : left) sum += static_cast<double>(v);
    for (float v : right) sum += static_cast<double>(v);
    const size_t n = left.size() + right.size();
    return n ? sum / static_cast<double>(n) : 0.0;
}

double toDb(double amplitude) {
    return 20 * std::log10(std::max(amplitude, 1e-12));
}

}  // namespace levels
