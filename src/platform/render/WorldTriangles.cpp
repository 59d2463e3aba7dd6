/*
 * Flattens an indexed mesh once into a plain list of corners with colours already converted, and
 * boxes each run of neighbouring triangles. Each call to append then tests a run's box against the
 * lit area first and its single triangles only where the box is partly lit. Runs store no index
 * range: run r starts at corner r * 3 * kRunLength, so both methods must cut the list the same
 * way.
 */
#include "platform/render/WorldTriangles.h"

#include <algorithm>

#include "platform/render/LitArea.h"
#include "platform/render/SdlVertices.h"

namespace platform {
namespace {
// A run's box is put on the screen through its corners, the triangles through their own, so
// the two may round apart by a hair; a pixel more keeps the run's box around its triangles.
constexpr float kRunSlack = 1;
}  // namespace

WorldTriangles::WorldTriangles(const VertexBatch& mesh) {
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    corners_.reserve(indices.size() - indices.size() % 3);
    // Walls come in few colours, mostly the same from one corner to the next.
    Color last = Color::Clear();
    // Must stay the converted form of `last`, since a first corner of that very colour takes it
    // without a conversion.
    SDL_Color lastSdl{0, 0, 0, 0};
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const VertexBatch::Vertex& v = vertices[indices[i + k]];
            if (!(v.color == last)) {
                last = v.color;
                lastSdl = ToSdlColor(v.color);
            }
            corners_.push_back({v.position, lastSdl});
        }
    }
    const std::size_t perRun = 3 * kRunLength;
    // The last run may be short: 20 triangles give 60 corners, so one run holds 0 to 47 and the
    // next 48 to 59.
    for (std::size_t first = 0; first < corners_.size(); first += perRun) {
        const std::size_t end = std::min(corners_.size(), first + perRun);
        // Starts from a real corner, as a box started at zero would stretch to the world's origin.
        Run run{corners_[first].position, corners_[first].position};
        for (std::size_t i = first; i < end; ++i) {
            const Vector2 p = corners_[i].position;
            run.lo = {std::min(run.lo.x, p.x), std::min(run.lo.y, p.y)};
            run.hi = {std::max(run.hi.x, p.x), std::max(run.hi.y, p.y)};
        }
        runs_.push_back(run);
    }
}

void WorldTriangles::AppendLit(const Camera::ScreenMapping& toScreen, float screenHeight,
                               const LitArea& lit, std::vector<SDL_Vertex>& out) const {
    const std::size_t perRun = 3 * kRunLength;
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        // All four corners are placed, because under a mapping that turns the box any of them may
        // be the outermost.
        const Vector2 corners[] = {toScreen(run.lo), toScreen({run.hi.x, run.lo.y}),
                                   toScreen(run.hi), toScreen({run.lo.x, run.hi.y})};
        float x0 = corners[0].x;
        float x1 = x0;
        float y0 = corners[0].y;
        float y1 = y0;
        for (const Vector2& c : corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        const float margin = 1 + kRunSlack;
        const float left = x0 - margin;
        // Rows count down from the top here, so the highest y gives the top edge: on a screen 600
        // high, y from 100 to 150 with a margin of 2 becomes rows 448 to 502.
        const float top = screenHeight - y1 - margin;
        const float right = x1 + margin;
        const float bottom = screenHeight - y0 + margin;
        if (!lit.Reaches(left, top, right, bottom)) continue;
        // Where the whole box is lit, its triangles need no test of their own.
        const bool allLit = lit.AllLit(left, top, right, bottom);
        const std::size_t first = r * perRun;
        const std::size_t end = std::min(corners_.size(), first + perRun);
        for (std::size_t i = first; i < end; i += 3) {
            const Vector2 a = toScreen(corners_[i].position);
            const Vector2 b = toScreen(corners_[i + 1].position);
            const Vector2 c = toScreen(corners_[i + 2].position);
            // A triangle that reaches no lit tile could only ever be multiplied by no light.
            if (!allLit && !lit.Reaches(std::min({a.x, b.x, c.x}) - 1,
                                        screenHeight - std::max({a.y, b.y, c.y}) - 1,
                                        std::max({a.x, b.x, c.x}) + 1,
                                        screenHeight - std::min({a.y, b.y, c.y}) + 1))
                continue;
            const Vector2 placed[] = {a, b, c};
            for (int k = 0; k < 3; ++k) {
                out.push_back(
                    {{placed[k].x, screenHeight - placed[k].y}, corners_[i + k].color, {0, 0}});
            }
        }
    }
}

}  // namespace platform
