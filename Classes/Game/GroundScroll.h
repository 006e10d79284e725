#pragma once

#include <string>
#include <vector>

namespace loom {
class Node;
}

// The ground under the play: three copies of the stage's background picture and two of its
// decor map, stacked upwards. Each frame both columns scroll down, and a piece that has left
// the bottom of the screen goes back on top of its column.
class GroundScroll {
public:
    // Adds the pieces to `layer` at z-order and tag `z`: the picture's frame centred on
    // `centerX`, and the decor map.
    void create(loom::Node& layer, const std::string& pictureFrame, const std::string& decorMap,
                float centerX, int z);
    // One frame's scroll by `speed` points.
    void scroll(float speed);

private:
    struct Column {
        std::vector<loom::Node*> pieces;  // children of the layer, bottom to top
        float topY = 0;                   // where the next piece on top starts
        void add(loom::Node& layer, loom::Node* piece, int z);
        void scroll(float speed);
    };
    Column pictures;
    Column decor;
};
