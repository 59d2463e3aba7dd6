/*
 * Keeps two flags per tile, lit and busy, in row-by-row arrays, and turns them into pixel
 * rectangles. AddDisc and MarkBusy only ever set flags, so overlapping marks simply unite and
 * their order does not matter. The box queries convert pixels to tile ranges by dividing and
 * rounding down. Rects and DarkRects read the flags as they stand at the call, so all marking has
 * to come first.
 */
#include "platform/render/LitArea.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Negative sizes become an empty grid, and a tile of at least 1 keeps the divisions valid.
LitArea::LitArea(int width, int height, int tile)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), tile_(std::max(tile, 1)) {
    // Rounds up so that a partial tile gets its own column: 100 pixels in tiles of 32 give (100 +
    // 31) / 32 = 4 columns, the last 4 pixels wide.
    columns_ = (width_ + tile_ - 1) / tile_;
    rows_ = (height_ + tile_ - 1) / tile_;
    lit_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    busy_.assign(lit_.size(), 0);
}

void LitArea::MarkBusy(float x0, float y0, float x1, float y1) {
    if (columns_ == 0 || rows_ == 0) return;
    // A box wholly outside must leave here, or the clamps below would pull it onto a rim tile.
    if (x1 < 0 || y1 < 0 || x0 >= width_ || y0 >= height_) return;
    const int c0 = std::clamp(static_cast<int>(std::floor(x0 / tile_)), 0, columns_ - 1);
    // The far edge counts as inside: with tiles of 32, x1 = 32 also marks column 1. The fill
    // expects x0 no greater than x1.
    const int c1 = std::clamp(static_cast<int>(std::floor(x1 / tile_)), 0, columns_ - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor(y0 / tile_)), 0, rows_ - 1);
    const int r1 = std::clamp(static_cast<int>(std::floor(y1 / tile_)), 0, rows_ - 1);
    for (int r = r0; r <= r1; ++r) {
        std::fill(busy_.begin() + r * columns_ + c0, busy_.begin() + r * columns_ + c1 + 1, 1);
    }
}

bool LitArea::Busy(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
    return busy_[row * columns_ + column] != 0;
}

void LitArea::AddDisc(float x, float y, float radius) {
    // Written as a negation so that a radius that is not a number is turned away as well.
    if (columns_ == 0 || rows_ == 0 || !(radius >= 0)) return;
    const float left = x - radius;
    const float right = x + radius;
    const float top = y - radius;
    const float bottom = y + radius;
    if (right < 0 || bottom < 0 || left >= width_ || top >= height_) return;
    const int c0 = std::clamp(static_cast<int>(std::floor(left / tile_)), 0, columns_ - 1);
    const int c1 = std::clamp(static_cast<int>(std::floor(right / tile_)), 0, columns_ - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor(top / tile_)), 0, rows_ - 1);
    const int r1 = std::clamp(static_cast<int>(std::floor(bottom / tile_)), 0, rows_ - 1);
    const float radius2 = radius * radius;
    // Along a row the gap to the disc's centre shrinks to the centre's column and grows after
    // it, so the tiles it reaches are one run around that column.
    const int middle = std::clamp(static_cast<int>(std::floor(x / tile_)), c0, c1);
    for (int r = r0; r <= r1; ++r) {
        const float ty0 = static_cast<float>(r * tile_);
        // The gap from the centre to this row's span, zero when the centre lies within it. With
        // tiles of 32, y = 20 and row 1 spanning 32 to 64, it is 12.
        const float dy = std::max({ty0 - y, 0.0f, y - (ty0 + tile_)});
        const auto reaches = [&](int c) {
            const float tx0 = static_cast<float>(c * tile_);
            const float dx = std::max({tx0 - x, 0.0f, x - (tx0 + tile_)});
            return dx * dx + dy * dy <= radius2;
        };
        // The centre's column from its division may be one off where it lies on a border.
        int seed = -1;
        for (int c = std::max(c0, middle - 1); c <= std::min(c1, middle + 1) && seed < 0; ++c) {
            if (reaches(c)) seed = c;
        }
        // With the centre beside the target a row may miss the disc: for tiles of 32, x = -10,
        // radius 15 and dy = 12, column 0 gives 100 + 144 = 244, above 225.
        if (seed < 0) continue;
        // The run's ends from the disc's half-width on this row, then stepped to where the
        // test itself says they are.
        const float half = std::sqrt(std::max(0.0f, radius2 - dy * dy));
        // Rounding up and taking one off includes a tile whose right border just touches the disc:
        // x - half = 64 with tiles of 32 gives column 1. Clamping to the seed, a tile known to be
        // reached, keeps the run from being empty.
        int first = std::clamp(static_cast<int>(std::ceil((x - half) / tile_)) - 1, c0, seed);
        while (first > c0 && reaches(first - 1)) --first;
        while (first < seed && !reaches(first)) ++first;
        // For x = 50, y = 20, radius 15 and tiles of 32, row 0 has half = 15 and ends at column 65
        // / 32 = 2, while row 1 has half = 9 and ends at column 1.
        int last = std::clamp(static_cast<int>(std::floor((x + half) / tile_)), seed, c1);
        while (last < c1 && reaches(last + 1)) ++last;
        while (last > seed && !reaches(last)) --last;
        std::fill(lit_.begin() + r * columns_ + first, lit_.begin() + r * columns_ + last + 1, 1);
    }
}

bool LitArea::Lit(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
    return lit_[row * columns_ + column] != 0;
}

std::optional<LitArea::Rect> LitArea::Bounds() const {
    // The limits start inside out, so the first lit tile sets all four, and c1 stays -1 when there
    // is none.
    int c0 = columns_;
    int c1 = -1;
    int r0 = rows_;
    int r1 = -1;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            if (!lit_[r * columns_ + c]) continue;
            c0 = std::min(c0, c);
            c1 = std::max(c1, c);
            r0 = std::min(r0, r);
            r1 = std::max(r1, r);
        }
    }
    if (c1 < 0) return std::nullopt;
    const int x = c0 * tile_;
    const int y = r0 * tile_;
    // Cuts the far edge to the target: column 3 of a 100 pixel width in tiles of 32 ends at 100,
    // not 128. The busy flag stays false whatever the tiles hold.
    return Rect{x, y, std::min((c1 + 1) * tile_, width_) - x,
                std::min((r1 + 1) * tile_, height_) - y};
}

bool LitArea::Reaches(float x0, float y0, float x1, float y1) const {
    if (columns_ == 0 || rows_ == 0) return false;
    // A box partly on the target is judged by that part alone, unlike in AllLit.
    if (x1 < 0 || y1 < 0 || x0 >= width_ || y0 >= height_) return false;
    const int c0 = std::clamp(static_cast<int>(std::floor(x0 / tile_)), 0, columns_ - 1);
    const int c1 = std::clamp(static_cast<int>(std::floor(x1 / tile_)), 0, columns_ - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor(y0 / tile_)), 0, rows_ - 1);
    const int r1 = std::clamp(static_cast<int>(std::floor(y1 / tile_)), 0, rows_ - 1);
    for (int r = r0; r <= r1; ++r) {
        const auto row = lit_.begin() + r * columns_;
        if (std::find(row + c0, row + c1 + 1, 1) != row + c1 + 1) return true;
    }
    return false;
}

bool LitArea::AllLit(float x0, float y0, float x1, float y1) const {
    // A box that leaves the target, or has a coordinate that is not a number, fails here, which is
    // why the columns and rows below need no clamping.
    if (columns_ == 0 || rows_ == 0 || !(x0 >= 0 && y0 >= 0 && x1 < width_ && y1 < height_))
        return false;
    const int c0 = static_cast<int>(std::floor(x0 / tile_));
    const int c1 = static_cast<int>(std::floor(x1 / tile_));
    const int r0 = static_cast<int>(std::floor(y0 / tile_));
    const int r1 = static_cast<int>(std::floor(y1 / tile_));
    for (int r = r0; r <= r1; ++r) {
        const auto row = lit_.begin() + r * columns_;
        if (std::find(row + c0, row + c1 + 1, 0) != row + c1 + 1) return false;
    }
    return true;
}

std::vector<LitArea::Rect> LitArea::DarkRects() const {
    LitArea dark = *this;
    for (unsigned char& lit : dark.lit_) lit = lit ? 0 : 1;
    // Clearing busy on the copy keeps contents from splitting the dark runs.
    std::fill(dark.busy_.begin(), dark.busy_.end(), 0);
    return dark.Rects();
}

// Goes down the rows, cuts each into runs of lit tiles with the same busy flag, and either
// lengthens the rect ending right above a run or starts a new one. Two rows lit in columns 0 and
// 1, with tiles of 32, give one rect of 64 by 64; if the second row also had column 2, its run
// would be 96 wide and start its own rect.
std::vector<LitArea::Rect> LitArea::Rects() const {
    std::vector<Rect> out;
    // Rects still growing downwards, as indices into `out`, by the run they end in.
    std::vector<int> open;
    for (int r = 0; r < rows_; ++r) {
        std::vector<int> next;
        const int y = r * tile_;
        const int h = std::min(tile_, height_ - y);
        for (int c = 0; c < columns_;) {
            if (!Lit(c, r)) {
                ++c;
                continue;
            }
            const bool busy = Busy(c, r);
            int end = c;
            while (end < columns_ && Lit(end, r) && Busy(end, r) == busy) ++end;
            const int x = c * tile_;
            const int w = std::min(end * tile_, width_) - x;
            const auto above = std::find_if(open.begin(), open.end(), [&](int i) {
                return out[i].x == x && out[i].width == w && out[i].y + out[i].height == y &&
                       out[i].busy == busy;
            });
            if (above != open.end()) {
                out[*above].height += h;
                next.push_back(*above);
            } else {
                out.push_back({x, y, w, h, busy});
                // An index stays valid when `out` grows and moves its rects, where a pointer would
                // not.
                next.push_back(static_cast<int>(out.size()) - 1);
            }
            c = end;
        }
        // Only rects touched in this row can grow in the next one, so a gap or a change of width
        // closes a rect for good.
        open = std::move(next);
    }
    return out;
}

}  // namespace platform
