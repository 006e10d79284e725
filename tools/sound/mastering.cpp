#include "mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double peakAt(const Stereo& b, size_t i) {
    return std::max(std::fabs(static_cast<double>(b.left[i])),
                    std::fabs(static_cast<double>(b.right[i])));
}

// Runs `step(i)` over the buffer; for a loop, one lap first so that filter state
// reaches the start as it would when the loop comes round.
template <typename Step>
void overBuffer(size_t frames, bool loop, Step step) {
    if (loop) {
        for (size_t i = 0; i < frames; ++i) step(i, false);
    }
    for (size_t i = 0; i < frames; ++i) step(i, true);
}

}  // namespace

void removeDc(Stereo& buffer, bool loop) {
    const size_t n = buffer.frames();
    if (n == 0) return;
    const double a = std::exp(-kTwoPi * 20.0 / kRate);
    for (std::vector<float>* channel : {&buffer.left, &buffer.right}) {
        std::vector<float>& x = *channel;
        const std::vector<float> input = x;
        double y = 0, previous = loop ? static_cast<double>(input[n - 1]) : 0.0;
        overBuffer(n, loop, [&](size_t i, bool write) {
            y = a * (y + static_cast<double>(input[i]) - previous);
            previous = input[i];
            if (write) x[i] = static_cast<float>(y);
        });
    }
    centre(buffer, loop);
}

void centre(Stereo& buffer, bool loop) {
    const size_t n = buffer.frames();
    if (n == 0) return;
    // A Hann-shaped correction keeps the ends of a one-shot at silence.
    std::vector<double> shape(n, 1.0);
    if (!loop) {
        for (size_t i = 0; i < n; ++i)
            shape[i] =
                0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / static_cast<double>(n));
    }
    double weights = 0;
    for (double w : shape) weights += w;
    for (std::vector<float>* channel : {&buffer.left, &buffer.right}) {
        double sum = 0;
        for (float v : *channel) sum += static_cast<double>(v);
        const double scale = sum / weights;
        for (size_t i = 0; i < n; ++i)
            (*channel)[i] =
                static_cast<float>(static_cast<double>((*channel)[i]) - scale * shape[i]);
    }
}

void limit(Stereo& buffer, double ceilingDb, bool loop) {
    const size_t n = buffer.frames();
    if (n == 0) return;
    const double ceiling = std::pow(10.0, ceilingDb / 20);
    const size_t window = static_cast<size_t>(0.005 * kRate);
    auto needed = [&](size_t i) {
        if (i >= n) {
            if (!loop) return 1.0;
            i %= n;
        }
        const double p = peakAt(buffer, i);
        return p > ceiling ? ceiling / p : 1.0;
    };
    // The least gain needed anywhere in the next `window` samples (a sliding minimum).
    std::vector<double> ahead(n);
    std::deque<std::pair<size_t, double>> minima;
    for (size_t j = 0; j < n + window; ++j) {
        const double g = needed(j);
        while (!minima.empty() && minima.back().second >= g) minima.pop_back();
        minima.emplace_back(j, g);
        if (j < window) continue;
        const size_t i = j - window;
        while (minima.front().first < i) minima.pop_front();
        ahead[i] = minima.front().second;
    }
    // Release back towards unity, never above what is needed.
    const double release = 1 - std::exp(-1.0 / (0.08 * kRate));
    std::vector<double> held(n);
    double g = 1;
    overBuffer(n, loop, [&](size_t i, bool) {
        g = std::min(ahead[i], g + (1 - g) * release);
        held[i] = g;
    });
    // Averaging over the window turns the steps into ramps; it stays at or below what each
    // peak needs because the minimum already reached that far ahead.
    // Before its start a one-shot is taken to hold its first gain, so its first peak is
    // covered too.
    auto heldAt = [&](size_t i, size_t back) {
        if (i >= back) return held[i - back];
        return loop ? held[(i + n - back) % n] : held[0];
    };
    double sum = 0;
    std::vector<double> smooth(n);
    for (size_t k = 1; k < window; ++k) sum += heldAt(0, k);
    for (size_t i = 0; i < n; ++i) {
        sum += held[i];
        if (i > 0) sum -= heldAt(i, window);
        smooth[i] = sum / static_cast<double>(window);
    }
    for (size_t i = 0; i < n; ++i) {
        buffer.left[i] = static_cast<float>(static_cast<double>(buffer.left[i]) * smooth[i]);
        buffer.right[i] = static_cast<float>(static_cast<double>(buffer.right[i]) * smooth[i]);
    }
}

void gain(Stereo& buffer, double db) {
    const float g = static_cast<float>(std::pow(10.0, db / 20));
    for (float& v : buffer.left) v *= g;
    for (float& v : buffer.right) v *= g;
}

}  // namespace synth
