#pragma once

#include <vector>

namespace levels {

// Power of one third-octave band of a sound's spectrum.
struct Band {
    double centre;  // Hz, exact base-ten centre (1000 × 10^(k/10))
    double db;      // relative to full scale; the same offset for every band
};

// The third-octave bands whose centres lie between `lowHz` and `highHz`, summed from the
// spectrum of the whole sound (one channel).
std::vector<Band> thirdOctaveBands(const std::vector<float>& samples, int rate, double lowHz,
                                   double highHz);

// How far a band stands above its neighbours: its level less the mean of the levels of the
// bands on either side. A steady tone sticks out by 15 dB or more; noise by a few.
struct Prominence {
    double centre = 0;  // Hz, of the band that stands out most
    double db = -1e9;   // how far it stands out
};

// The band between `lowHz` and `highHz` that stands out most above its two neighbours.
Prominence tonalPeak(const std::vector<float>& samples, int rate, double lowHz, double highHz);

}  // namespace levels
