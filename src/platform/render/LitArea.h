#pragma once

#include <optional>
#include <vector>

namespace platform {

// The part of a target that any light reaches, as a few rectangles of whole tiles. Everything
// here counts pixels from the target's top-left corner, rows downwards, as SDL does.
class LitArea {
  public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        // Whether any tile of it holds more than bare floor (see MarkBusy).
        bool busy = false;
        bool operator==(const Rect&) const = default;
    };

    // `tile` pixels a side; tiles on the right and bottom rims are cut to the target.
    LitArea(int width, int height, int tile);

    // Marks the tiles that a disc of `radius` around (x, y) touches, the target's pixels.
    void AddDisc(float x, float y, float radius);
    // Marks every tile lit.
    void LightAll() { lit_.assign(lit_.size(), 1); }
    // Marks the tiles that the box from (x0, y0) to (x1, y1) reaches as holding something.
    void MarkBusy(float x0, float y0, float x1, float y1);
    bool Lit(int column, int row) const;
    // Whether any lit tile lies within the box from (x0, y0) to (x1, y1).
    bool Reaches(float x0, float y0, float x1, float y1) const;
    bool Busy(int column, int row) const;
    // Whether every tile that the box from (x0, y0) to (x1, y1) reaches is lit, and the box
    // lies on the target.
    bool AllLit(float x0, float y0, float x1, float y1) const;
    // The smallest rectangle holding every lit tile; none when nothing is lit.
    std::optional<Rect> Bounds() const;
    // The lit tiles as rectangles that never overlap: runs of a row alike in being busy or not,
    // and a run joined with the run right below it when both span the same columns.
    std::vector<Rect> Rects() const;
    // The tiles no light reaches, as rectangles alike.
    std::vector<Rect> DarkRects() const;

  private:
    int width_;
    int height_;
    int tile_;
    int columns_;
    int rows_;
    std::vector<unsigned char> lit_;
    std::vector<unsigned char> busy_;
};

}  // namespace platform
