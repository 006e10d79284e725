#pragma once

#include <vector>

namespace levels {

// Integrated loudness in LUFS (ITU-R BS.1770-4: K-weighting, 400 ms blocks with 75 %
// overlap, absolute gate at −70 LUFS, relative gate 10 LU below). Stereo, left and right
// of equal length. −70 or lower for silence.
double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right,
                          int rate);

// Mean of every sample of both channels, as a fraction of full scale.
double dcOffset(const std::vector<float>& left, const std::vector<float>& right);

double toDb(double amplitude);

}  // namespace levels
