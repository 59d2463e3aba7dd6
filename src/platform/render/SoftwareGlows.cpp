/*
 * Adds coloured triangles and soft discs straight onto the pixels of a surface in memory, without
 * going through a renderer. Positions come in with y up and are turned to rows running down.
 * Triangles are cut to the surface, narrowed to a span per row and then tested pixel by pixel,
 * four at a time where possible; discs copy a ready-made alpha table row by row. Both paths treat
 * the surface as 32-bit pixels and need `screen_` to be set.
 */
#include "platform/render/SoftwareGlows.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/AddBlend.h"
#include "platform/render/PictureLibrary.h"

namespace platform {
namespace {
std::uint32_t Channel(float v) {
    return static_cast<std::uint32_t>(math::ChannelByte(v));
}

// Four pixels' worth of lanes.
using Floats = float __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));

// Twice the signed area of triangle a, b, p. Its sign tells on which side of a-b the point lies,
// and zero means exactly on the line.
float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Whether edge a-b of a triangle wound with positive area is a top or a left one, rows
// running downwards.
bool TopLeft(float ax, float ay, float bx, float by) {
    return (ay == by && bx < ax) || by < ay;
}
}  // namespace

void SoftwareGlows::AddTriangles(const VertexBatch& batch) {
    const auto& v = batch.Vertices();
    const auto& indices = batch.Indices();
    // Each three indices make a triangle; one or two left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        AddTriangle(v[indices[i]], v[indices[i + 1]], v[indices[i + 2]]);
}

// Where the processor has them, the same lanes in encodings that spare the plain build's
// copies between registers.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void SoftwareGlows::AddTriangle(const VertexBatch::Vertex& va, const VertexBatch::Vertex& vb,
                                const VertexBatch::Vertex& vc) {
    const auto height = static_cast<float>(screen_->h);
    float ax = va.position.x;
    float ay = height - va.position.y;
    float bx = vb.position.x;
    float by = height - vb.position.y;
    float cx = vc.position.x;
    float cy = height - vc.position.y;
    const VertexBatch::Vertex* colorB = &vb;
    const VertexBatch::Vertex* colorC = &vc;
    float area = Edge(ax, ay, bx, by, cx, cy);
    // A triangle without area covers nothing, and the weights below are divided by the area.
    if (area == 0) return;
    if (area < 0) {
        // Swapping two corners makes the area positive, so "inside" means the same sign for all
        // three edges. The colours are swapped along to stay with their corners.
        std::swap(bx, cx);
        std::swap(by, cy);
        std::swap(colorB, colorC);
        area = -area;
    }
    // The bounding box is cut to the surface; since the row spans only ever narrow it, no write
    // can land outside.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({ax, bx, cx}))));
    const int x1 = std::min(screen_->w - 1, static_cast<int>(std::ceil(std::max({ax, bx, cx}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
    const int y1 = std::min(screen_->h - 1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
    if (x0 > x1 || y0 > y1) return;
    // Two triangles wound alike walk their shared edge in opposite directions, and TopLeft holds
    // for just one of them. A pixel centre exactly on the edge is thus added once and leaves no
    // bright seam.
    const bool topLeftA = TopLeft(bx, by, cx, cy);
    const bool topLeftB = TopLeft(cx, cy, ax, ay);
    const bool topLeftC = TopLeft(ax, ay, bx, by);
    const float channels[3][4] = {
        {static_cast<float>(Channel(va.color.r)), static_cast<float>(Channel(va.color.g)),
         static_cast<float>(Channel(va.color.b)), static_cast<float>(Channel(va.color.a))},
        {static_cast<float>(Channel(colorB->color.r)), static_cast<float>(Channel(colorB->color.g)),
         static_cast<float>(Channel(colorB->color.b)),
         static_cast<float>(Channel(colorB->color.a))},
        {static_cast<float>(Channel(colorC->color.r)), static_cast<float>(Channel(colorC->color.g)),
         static_cast<float>(Channel(colorC->color.b)),
         static_cast<float>(Channel(colorC->color.a))}};
    // The pitch is in bytes and the pointer steps in 32-bit pixels.
    const int pitch = screen_->pitch / 4;
    auto* pixels = static_cast<std::uint32_t*>(screen_->pixels);
    // Edge k lies opposite corner k, in the same order as `channels`, so the edge value of edge k
    // is the weight of colour k.
    const float corners[3][4] = {{bx, by, cx, cy}, {cx, cy, ax, ay}, {ax, ay, bx, by}};
    // The farthest a pixel's centre lies from a corner across the box, for the rounding
    // headroom of the spans below.
    const double across = static_cast<double>(x1 - x0) + 2 +
                          std::max({std::fabs(ax - x0), std::fabs(bx - x0), std::fabs(cx - x0)});
    // Where each edge crosses a row, as a line in the row's centre: at = base + py * slope,
    // widened past what the rounding of the test below could ever let in, so that only that
    // test decides which pixels are in.
    double base[3];
    double slope[3];
    bool sloped[3];
    for (int k = 0; k < 3; ++k) {
        const float* e = corners[k];
        const double dx = static_cast<double>(e[2]) - e[0];
        const double dy = static_cast<double>(e[3]) - e[1];
        sloped[k] = dy != 0;
        // A level edge never crosses a row at one point, and dividing by its dy would fail. It
        // sets no span limit and is left to the pixel test.
        if (!sloped[k]) continue;
        const double far = std::max(std::fabs(y0 + 0.5 - e[1]), std::fabs(y1 + 0.5 - e[1]));
        // Grows with the edge and the distances involved, as the rounding error of the float test
        // does. Dividing it by dy below moves the limit outwards on either side, because dy is
        // positive for right-hand limits and negative for left-hand ones.
        const double slack = (std::fabs(dx) * far + std::fabs(dy) * across) * 1e-5 + 1e-5;
        // The final 0.5 turns a position into a pixel index, as pixel x has its centre at x + 0.5.
        base[k] = e[0] + (slack - dx * e[1]) / dy - 0.5;
        slope[k] = dx / dy;
    }
    const Floats lane{0.5f, 1.5f, 2.5f, 3.5f};
    const Ints full = Ints{} + 255;
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        int from = x0;
        int to = x1;
        for (int k = 0; k < 3; ++k) {
            if (!sloped[k]) continue;
            // A nearly level edge can cross the row extremely far away; the clamp keeps the value
            // within what an int can hold.
            const double at = std::clamp(base[k] + py * slope[k], -1e9, 1e9);
            // With positive area, an edge running down the rows has the inside on its left and
            // limits the right end; one running up limits the left end. The extra pixel on each
            // side leaves the decision to the exact test.
            if (corners[k][3] > corners[k][1])
                to = std::min(to, static_cast<int>(std::floor(at)) + 1);
            else
                from = std::max(from, static_cast<int>(std::ceil(at)) - 1);
        }
        std::uint32_t* row = pixels + static_cast<std::size_t>(y) * pitch;
        int x = from;
        // Runs while four whole pixels fit. For a span from 10 to 16 it handles 10 to 13, and the
        // loop below takes 14, 15 and 16.
        for (; x + 4 <= to + 1; x += 4) {
            const Floats px = static_cast<float>(x) + lane;
            const Floats wa = (cx - bx) * (py - by) - (cy - by) * (px - bx);
            const Floats wb = (ax - cx) * (py - cy) - (ay - cy) * (px - cx);
            const Floats wc = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
            // Vector comparisons give all ones for true and zero for false, so the result serves
            // as a mask.
            Ints in = wa >= 0 && wb >= 0 && wc >= 0;
            if (!topLeftA) in &= wa != 0;
            if (!topLeftB) in &= wb != 0;
            if (!topLeftC) in &= wc != 0;
            bool any = false;
            for (int k = 0; k < 4; ++k) any |= in[k] != 0;
            if (!any) continue;
            Ints c[4];
            for (int k = 0; k < 4; ++k) {
                // The three weights add up to the area, so dividing by it blends the corner
                // colours. Rounding may carry a channel just past 255, hence the cap.
                const Ints v = __builtin_convertvector(
                    (wa * channels[0][k] + wb * channels[1][k] + wc * channels[2][k]) / area, Ints);
                c[k] = v > full ? full : v;
            }
            // Pixels outside the triangle get alpha 0, which adds nothing, so all four can be
            // written back without a branch.
            const Ints alpha = c[3] & in;
            Ints p;
            // Copied with memcpy because the row position need not be aligned to 16 bytes.
            std::memcpy(&p, row + x, sizeof p);
            const auto add = [&](Ints channel, Ints colour) {
                const Ints faded = colour * alpha;
                // Divides by 255 with shifts only: colour 200 at alpha 128 gives 25600, then
                // (25600 + 1 + 100) >> 8 = 100.
                const Ints sum = channel + ((faded + 1 + (faded >> 8)) >> 8);
                return sum > full ? full : sum;
            };
            const Ints r = add((p >> 16) & 255, c[0]);
            const Ints g = add((p >> 8) & 255, c[1]);
            const Ints b = add(p & 255, c[2]);
            // The surface's own alpha byte is kept; only the three colours grow.
            p = (p & static_cast<std::int32_t>(0xff000000u)) | (r << 16) | (g << 8) | b;
            std::memcpy(row + x, &p, sizeof p);
        }
        // The rest of the row, one pixel at a time, by the same edge rules and the same blend of
        // corner colours.
        for (; x <= to; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float wa = Edge(bx, by, cx, cy, px, py);
            const float wb = Edge(cx, cy, ax, ay, px, py);
            const float wc = Edge(ax, ay, bx, by, px, py);
            if (wa < 0 || wb < 0 || wc < 0) continue;
            if ((wa == 0 && !topLeftA) || (wb == 0 && !topLeftB) || (wc == 0 && !topLeftC))
                continue;
            std::uint32_t c[4];
            for (int k = 0; k < 4; ++k) {
                c[k] = static_cast<std::uint32_t>(
                    (wa * channels[0][k] + wb * channels[1][k] + wc * channels[2][k]) / area);
                c[k] = std::min(c[k], 255u);
            }
            AddBlend::One(row[x], c[0], c[1], c[2], c[3]);
        }
    }
}

void SoftwareGlows::AddDiscs(const std::vector<Disc>& discs) {
    const auto height = static_cast<float>(screen_->h);
    const int pitch = screen_->pitch / 4;
    auto* pixels = static_cast<std::uint32_t*>(screen_->pixels);
    for (const Disc& d : discs) {
        // The alpha tables exist for 1 to kSoftDiscSize pixels: a diameter of 0.3 is drawn as 1
        // and one of 200 as 128.
        const int diameter =
            std::clamp(static_cast<int>(std::lround(d.diameter)), 1, PictureLibrary::kSoftDiscSize);
        const std::vector<std::uint8_t>& alpha = pictures_.SoftDiscAlphas(diameter);
        const int left = static_cast<int>(std::lround(d.centre.x - diameter * 0.5f));
        // With height 100, centre y 30 and diameter 8, the top row is 100 - 30 - 4 = 66.
        const int top = static_cast<int>(std::lround(height - d.centre.y - diameter * 0.5f));
        const std::uint32_t r = Channel(d.color.r);
        const std::uint32_t g = Channel(d.color.g);
        const std::uint32_t b = Channel(d.color.b);
        const std::uint32_t a = Channel(d.color.a);
        // The part of the disc's columns that lies on the surface. With left = -3 and diameter 8,
        // columns 0 to 4 are drawn and the table is read from its column 3.
        const int x0 = std::max(left, 0);
        const int x1 = std::min(left + diameter, screen_->w);
        if (x0 >= x1) continue;
        // The row limits cut the disc at top and bottom; a disc wholly above or below the surface
        // runs no row at all.
        for (int y = std::max(top, 0); y < std::min(top + diameter, screen_->h); ++y) {
            AddBlend::Tinted(pixels + static_cast<std::size_t>(y) * pitch + x0,
                             alpha.data() + (y - top) * diameter + (x0 - left), x1 - x0, r, g, b,
                             a);
        }
    }
}

}  // namespace platform
