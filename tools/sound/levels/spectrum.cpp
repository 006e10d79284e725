/*
 * Splits one channel into third-octave band levels and finds the band that rises furthest above
 * its neighbours. The samples are padded with zeros to a power of two and transformed, and the
 * squared magnitudes of the bins inside a band are summed. The peak search asks for one band more
 * on each side, so that bands at the ends of its range have neighbours too.
 */
#include "spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace levels {

namespace {

constexpr double kPi = 3.141592653589793;

// In-place radix-2 transform; the size is a power of two.
void transform(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order: for n = 8, index 1 trades with 4. The i < j test stops
    // a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * kPi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

std::vector<Band> thirdOctaveBands(const std::vector<float>& samples, int rate, double lowHz,
                                   double highHz) {
    size_t n = 1;
    while (n < samples.size()) n <<= 1;
    std::vector<std::complex<double>> spectrum(n);
    std::copy(samples.begin(), samples.end(), spectrum.begin());
    transform(spectrum);
    const double binHz = static_cast<double>(rate) / static_cast<double>(n);
    std::vector<Band> bands;
    for (int k = -40; k <= 20; ++k) {
        const double centre = 1000 * std::pow(10.0, k / 10.0);
        // One percent of slack keeps rounding from dropping a band centred on a limit.
        if (centre < lowHz * 0.99 || centre > highHz * 1.01) continue;
        const double edge = std::pow(10.0, 0.05);  // half a band each way
        const auto first = static_cast<size_t>(std::ceil(centre / edge / binHz));
        // Bins above n / 2 mirror the lower ones for real input, so they are left out.
        const auto last = std::min(static_cast<size_t>(centre * edge / binHz), n / 2);
        // The tiny start value makes a band without bins read -300 dB instead of minus infinity.
        double power = 1e-30;
        for (size_t i = first; i <= last; ++i) power += std::norm(spectrum[i]);
        bands.push_back({centre, 10 * std::log10(power)});
    }
    return bands;
}

Prominence tonalPeak(const std::vector<float>& samples, int rate, double lowHz, double highHz) {
    const double third = std::pow(10.0, 0.1);
    const std::vector<Band> bands = thirdOctaveBands(samples, rate, lowHz / third, highHz * third);
    Prominence peak;
    for (size_t i = 1; i + 1 < bands.size(); ++i) {
        const double above = bands[i].db - (bands[i - 1].db + bands[i + 1].db) / 2;
        if (above > peak.db) peak = {bands[i].centre, above};
    }
    return peak;
}

}  // namespace levels
