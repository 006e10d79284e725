#include "packer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace art {

namespace {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(const Rect& o) const {
        return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
    }
    bool overlaps(const Rect& o) const {
        return o.x < x + w && o.x + o.w > x && o.y < y + h && o.y + o.h > y;
    }
};

// Maximal-rectangles packing: the free space is kept as every maximal empty rectangle, and each
// item goes where it leaves the shortest leftover side.
class MaxRects {
public:
    MaxRects(int w, int h) { free_.push_back({0, 0, w, h}); }

    std::optional<Rect> insert(int w, int h) {
        long bestShort = std::numeric_limits<long>::max();
        long bestLong = bestShort;
        std::optional<Rect> best;
        for (const Rect& f : free_) {
            if (w > f.w || h > f.h) continue;
            const long leftW = f.w - w, leftH = f.h - h;
            const long shortSide = std::min(leftW, leftH), longSide = std::max(leftW, leftH);
            if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
                bestShort = shortSide;
                bestLong = longSide;
                best = Rect{f.x, f.y, w, h};
            }
        }
        if (best) place(*best);
        return best;
    }

    // The leftover score insert() would give, for choosing an orientation.
    std::optional<std::pair<long, long>> score(int w, int h) const {
        std::optional<std::pair<long, long>> best;
        for (const Rect& f : free_) {
            if (w > f.w || h > f.h) continue;
            const long leftW = f.w - w, leftH = f.h - h;
            const std::pair<long, long> s{std::min(leftW, leftH), std::max(leftW, leftH)};
            if (!best || s < *best) best = s;
        }
        return best;
    }

private:
    void place(const Rect& used) {
        std::vector<Rect> next;
        for (const Rect& f : free_) {
            if (!f.overlaps(used)) {
                next.push_back(f);
                continue;
            }
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w)
                next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h)
                next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        free_.clear();
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool redundant = false;
            for (std::size_t j = 0; j < next.size() && !redundant; ++j) {
                if (i == j) continue;
                // Of two equal rectangles keep the first.
                redundant = next[j].contains(next[i]) && (!next[i].contains(next[j]) || j < i);
            }
            if (!redundant) free_.push_back(next[i]);
        }
    }

    std::vector<Rect> free_;
};

std::optional<Packing> packInto(const std::vector<PackSize>& sizes,
                                const std::vector<std::size_t>& order, int binW, int binH,
                                int padding) {
    MaxRects bin(binW + padding, binH + padding);
    Packing result;
    result.places.resize(sizes.size());
    for (std::size_t i : order) {
        const int w = sizes[i].w + padding, h = sizes[i].h + padding;
        const bool mustTurn = sizes[i].h >= 2 * sizes[i].w;
        const auto upright = mustTurn ? std::nullopt : bin.score(w, h);
        const auto turned = bin.score(h, w);
        const bool turn = turned && (!upright || *turned < *upright);
        if (!turn && !upright) return std::nullopt;
        const auto r = turn ? bin.insert(h, w) : bin.insert(w, h);
        result.places[i] = {r->x, r->y, turn};
        result.width = std::max(result.width, r->x + r->w - padding);
        result.height = std::max(result.height, r->y + r->h - padding);
    }
    return result;
}

}  // namespace

std::optional<Packing> pack(const std::vector<PackSize>& sizes, int maxSide, int padding) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int ma = std::max(sizes[a].w, sizes[a].h), mb = std::max(sizes[b].w, sizes[b].h);
        if (ma != mb) return ma > mb;
        return sizes[a].w * sizes[a].h > sizes[b].w * sizes[b].h;
    });

    std::vector<PackSize> bins;
    for (int w = 64; w <= maxSide; w *= 2)
        for (int h = 64; h <= maxSide; h *= 2) bins.push_back({w, h});
    std::stable_sort(bins.begin(), bins.end(), [](const PackSize& a, const PackSize& b) {
        const long areaA = static_cast<long>(a.w) * a.h, areaB = static_cast<long>(b.w) * b.h;
        if (areaA != areaB) return areaA < areaB;
        return std::abs(a.w - a.h) < std::abs(b.w - b.h);
    });
    for (const PackSize& bin : bins) {
        if (auto p = packInto(sizes, order, bin.w, bin.h, padding)) return p;
    }
    return std::nullopt;
}

}  // namespace art
