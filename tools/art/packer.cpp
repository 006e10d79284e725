#include "packer.h"

#include <algorithm>
#include <cstdlib>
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

// How a free rectangle is chosen for an item: the one that leaves the shortest leftover side,
// or the one that leaves the least area.
enum class Fit { ShortSide, Area };

// Maximal-rectangles packing: the free space is kept as every maximal empty rectangle, and each
// item goes where its fit scores best.
class MaxRects {
public:
    MaxRects(int w, int h, Fit fit) : fit_(fit) { free_.push_back({0, 0, w, h}); }

    std::optional<Rect> insert(int w, int h) {
        std::optional<std::pair<long, long>> bestScore;
        std::optional<Rect> best;
        for (const Rect& f : free_) {
            const auto s = scoreIn(f, w, h);
            if (s && (!bestScore || *s < *bestScore)) {
                bestScore = s;
                best = Rect{f.x, f.y, w, h};
            }
        }
        if (best) place(*best);
        return best;
    }

    // The score insert() would give, for choosing an orientation.
    std::optional<std::pair<long, long>> score(int w, int h) const {
        std::optional<std::pair<long, long>> best;
        for (const Rect& f : free_) {
            const auto s = scoreIn(f, w, h);
            if (s && (!best || *s < *best)) best = s;
        }
        return best;
    }

private:
    std::optional<std::pair<long, long>> scoreIn(const Rect& f, int w, int h) const {
        if (w > f.w || h > f.h) return std::nullopt;
        const long leftW = f.w - w, leftH = f.h - h;
        const long shortSide = std::min(leftW, leftH), longSide = std::max(leftW, leftH);
        if (fit_ == Fit::Area)
            return std::pair{static_cast<long>(f.w) * f.h - long{w} * h, shortSide};
        return std::pair{shortSide, longSide};
    }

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

    Fit fit_;
    std::vector<Rect> free_;
};

std::optional<Packing> packInto(const std::vector<PackSize>& sizes,
                                const std::vector<std::size_t>& order, int binW, int binH,
                                int padding, Fit fit) {
    MaxRects bin(binW + padding, binH + padding, fit);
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

// Orders to try: the packing depends on which item goes first, and no single order wins on
// every sheet.
std::vector<std::vector<std::size_t>> orders(const std::vector<PackSize>& sizes) {
    using Key = long (*)(const PackSize&);
    const Key keys[] = {
        [](const PackSize& s) { return static_cast<long>(std::max(s.w, s.h)); },
        [](const PackSize& s) { return static_cast<long>(s.w) * s.h; },
        [](const PackSize& s) { return static_cast<long>(s.h); },
        [](const PackSize& s) { return static_cast<long>(s.w); },
    };
    std::vector<std::vector<std::size_t>> all;
    for (Key key : keys) {
        std::vector<std::size_t> order(sizes.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const long ka = key(sizes[a]), kb = key(sizes[b]);
            if (ka != kb) return ka > kb;
            return static_cast<long>(sizes[a].w) * sizes[a].h >
                   static_cast<long>(sizes[b].w) * sizes[b].h;
        });
        all.push_back(std::move(order));
    }
    return all;
}

}  // namespace

std::optional<Packing> pack(const std::vector<PackSize>& sizes, int maxSide, int padding) {
    // Every width in steps of kWidthStep is tried with the full height, for each order; the
    // atlas is cut to what was used, and the one of least area wins (the squarer on a tie).
    constexpr int kWidthStep = 4;
    int widest = 1;
    for (const PackSize& s : sizes) widest = std::max(widest, std::min(s.w, s.h));
    std::optional<Packing> best;
    for (const std::vector<std::size_t>& order : orders(sizes)) {
        for (int w = widest; w <= maxSide; w += kWidthStep) {
            for (Fit fit : {Fit::ShortSide, Fit::Area}) {
                auto p = packInto(sizes, order, std::min(w, maxSide), maxSide, padding, fit);
                if (!p) continue;
                const long area = static_cast<long>(p->width) * p->height;
                const long bestArea = best ? static_cast<long>(best->width) * best->height : 0;
                if (!best || area < bestArea ||
                    (area == bestArea &&
                     std::abs(p->width - p->height) < std::abs(best->width - best->height)))
                    best = std::move(p);
            }
        }
    }
    return best;
}

}  // namespace art
