#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frame.h"

namespace art {

// Where a frame's stored picture sits within the frame as drawn, in pixels from its top-left.
struct FrameSlot {
    std::string name;
    std::size_t picture = 0;  // index into TrimmedSheet::pictures
    int x = 0, y = 0;         // top-left of the stored picture within the frame
    int sourceW = 0, sourceH = 0;
};

// A sheet's frames as they are stored: each cut down to the box of its visible pixels, and
// frames whose cut pictures are the same pixels stored once.
struct TrimmedSheet {
    FrameList pictures;            // the pictures to pack, named after their first frame
    std::vector<FrameSlot> slots;  // one per frame, in the order given
};

TrimmedSheet trimFrames(const FrameList& frames);

}  // namespace art
