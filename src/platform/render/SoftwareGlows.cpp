#include "platform/render/SoftwareGlows.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/PictureLibrary.h"

namespace platform {
namespace {
std::uint32_t Channel(float v) {
    return static_cast<std::uint32_t>(std::lround(math::Clamp01(v) * 255));
}

// Adds colour (r, g, b) times alpha `a`, all 0 to 255, to one pixel.
inline void Add(std::uint32_t& pixel, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                std::uint32_t a) {
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    const std::uint32_t p = pixel;
    r = std::min(((p >> 16) & 0xff) + r, 255u);
    g = std::min(((p >> 8) & 0xff) + g, 255u);
    b = std::min((p & 0xff) + b, 255u);
    pixel = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
}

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
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        AddTriangle(v[indices[i]], v[indices[i + 1]], v[indices[i + 2]]);
}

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
    if (area == 0) return;
    if (area < 0) {
        std::swap(bx, cx);
        std::swap(by, cy);
        std::swap(colorB, colorC);
        area = -area;
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({ax, bx, cx}))));
    const int x1 = std::min(screen_->w - 1, static_cast<int>(std::ceil(std::max({ax, bx, cx}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
    const int y1 = std::min(screen_->h - 1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
    if (x0 > x1 || y0 > y1) return;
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
    const int pitch = screen_->pitch / 4;
    auto* pixels = static_cast<std::uint32_t*>(screen_->pixels);
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = x0; x <= x1; ++x) {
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
            Add(pixels[y * pitch + x], c[0], c[1], c[2], c[3]);
        }
    }
}

void SoftwareGlows::AddDiscs(const std::vector<Disc>& discs) {
    const auto height = static_cast<float>(screen_->h);
    const int pitch = screen_->pitch / 4;
    auto* pixels = static_cast<std::uint32_t*>(screen_->pixels);
    for (const Disc& d : discs) {
        const int diameter =
            std::clamp(static_cast<int>(std::lround(d.diameter)), 1, PictureLibrary::kSoftDiscSize);
        const std::vector<std::uint8_t>& alpha = pictures_.SoftDiscAlphas(diameter);
        const int left = static_cast<int>(std::lround(d.centre.x - diameter * 0.5f));
        const int top = static_cast<int>(std::lround(height - d.centre.y - diameter * 0.5f));
        const std::uint32_t r = Channel(d.color.r);
        const std::uint32_t g = Channel(d.color.g);
        const std::uint32_t b = Channel(d.color.b);
        const std::uint32_t a = Channel(d.color.a);
        for (int y = std::max(top, 0); y < std::min(top + diameter, screen_->h); ++y) {
            const std::uint8_t* from = alpha.data() + (y - top) * diameter - left;
            for (int x = std::max(left, 0); x < std::min(left + diameter, screen_->w); ++x)
                Add(pixels[y * pitch + x], r, g, b, from[x] * a / 255);
        }
    }
}

}  // namespace platform
