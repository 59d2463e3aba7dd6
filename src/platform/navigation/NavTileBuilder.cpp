/*
 * Turns one tile of the graph's rectangle into Detour data. NavTileLayout fixes the grid, and
 * BuildNavTile runs Recast over the tile plus a border: it lays a flat floor, blanks the cells
 * under obstacles, shrinks what is left by the agent radius, then traces regions, contours and
 * polygons. Blanking has to come before shrinking, or the floor would reach right up to the walls.
 * A step that fails and a tile without floor both give empty data.
 */
#include "platform/navigation/NavTileBuilder.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {
namespace {

// Recast stands on the x-z plane with y up; the stage's y runs along Recast's z.
constexpr float kCellHeight = 0.1f;
// The only surface rasterised is one flat floor, so height and climb close no cell here; obstacles
// act through the area marks alone.
constexpr int kWalkableHeightCells = 2;
constexpr int kWalkableClimbCells = 1;
constexpr int kVertsPerPoly = 6;
// Regions smaller than this many cells join a neighbour where they can (fewer polygons);
// none is dropped, so a small room still has its floor.
constexpr int kMergeRegionCells = 20;

// Recast objects must go back through Recast's own free functions. Holding them in unique_ptr with
// these deleters releases them on each early return of BuildNavTile.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};

// Blanks each cell whose centre an obstacle covers. It changes only area marks, so the spans stay
// and erosion can measure its distance from the blanked cells.
void MarkObstacles(rcCompactHeightfield& chf, const std::vector<const NavObstacle*>& obstacles,
                   float cs) {
    // Thin chains are marked a cell and a half wide so that no diagonal slips through them.
    const float halfWidth = cs * 0.75f;
    for (const NavObstacle* o : obstacles) {
        const float pad = o->kind == NavObstacle::Kind::Chain ? halfWidth : 0.0f;
        // The obstacle's box becomes a cell range clamped to the grid. With cells of 0.125 and the
        // grid starting at 0, a box from 0.5 to 1.0 gives cells 4 to 8. A box wholly outside gives
        // an end below the start, so the loops do not run.
        const int x0 =
            std::max(0, static_cast<int>(std::floor((o->min.x - pad - chf.bmin[0]) / cs)));
        const int z0 =
            std::max(0, static_cast<int>(std::floor((o->min.y - pad - chf.bmin[2]) / cs)));
        const int x1 = std::min(chf.width - 1,
                                static_cast<int>(std::floor((o->max.x + pad - chf.bmin[0]) / cs)));
        const int z1 = std::min(chf.height - 1,
                                static_cast<int>(std::floor((o->max.y + pad - chf.bmin[2]) / cs)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const Vector2 centre{chf.bmin[0] + (static_cast<float>(x) + 0.5f) * cs,
                                     chf.bmin[2] + (static_cast<float>(z) + 0.5f) * cs};
                if (!o->Covers(centre, halfWidth)) continue;
                const rcCompactCell& cell = chf.cells[x + z * chf.width];
                for (unsigned i = cell.index, n = cell.index + cell.count; i < n; ++i)
                    chf.areas[i] = RC_NULL_AREA;
            }
        }
    }
}

}  // namespace

NavTileLayout NavTileLayout::Make(Vector2 min, Vector2 max, float cellSize, float agentRadius,
                                  int tileCells) {
    NavTileLayout l;
    l.min = min;
    l.max = max;
    l.cellSize = cellSize;
    // Rounds up so the clearance is never short: 0.3 / 0.125 = 2.4 gives 3 cells. The 1e-4 absorbs
    // float noise that would push an exact ratio such as 0.25 / 0.125 = 2 up to 3.
    l.radiusCells = std::max(0, static_cast<int>(std::ceil(agentRadius / cellSize - 1e-4f)));
    l.tileCells = std::max(8, tileCells);
    // Needs cellSize and tileCells to be set already. A width of 21 with tiles of 4 gives 6
    // columns, the last one reaching past the rectangle; BuildNavTile clips the floor there.
    const float tile = l.TileWorldSize();
    l.tilesX = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / tile - 1e-4f)));
    l.tilesY = std::max(1, static_cast<int>(std::ceil((max.y - min.y) / tile - 1e-4f)));
    return l;
}

void NavTileLayout::TileBounds(int tx, int ty, Vector2& lo, Vector2& hi) const {
    const float tile = TileWorldSize();
    lo = {min.x + static_cast<float>(tx) * tile, min.y + static_cast<float>(ty) * tile};
    hi = {lo.x + tile, lo.y + tile};
}

// With a radius of 2 cells the border is 5 cells, so at cell size 0.125 a tile spanning 0 to 4
// reads from -0.625 to 4.625.
void NavTileLayout::ReadBounds(int tx, int ty, Vector2& lo, Vector2& hi) const {
    TileBounds(tx, ty, lo, hi);
    const float border = static_cast<float>(BorderCells()) * cellSize;
    lo = {lo.x - border, lo.y - border};
    hi = {hi.x + border, hi.y + border};
}

NavTileData BuildNavTile(const NavTileLayout& layout, int tx, int ty,
                         const std::vector<const NavObstacle*>& obstacles) {
    const float cs = layout.cellSize;
    const int border = layout.BorderCells();
    const int width = layout.tileCells + 2 * border;
    Vector2 lo;
    Vector2 hi;
    layout.ReadBounds(tx, ty, lo, hi);
    const float bmin[3] = {lo.x, -1.0f, lo.y};
    const float bmax[3] = {hi.x, 1.0f, hi.y};

    // The floor: the graph's rectangle where it meets what this tile reads.
    const float fx0 = std::max(lo.x, layout.min.x);
    const float fz0 = std::max(lo.y, layout.min.y);
    const float fx1 = std::min(hi.x, layout.max.x);
    const float fz1 = std::min(hi.y, layout.max.y);
    // The floor ends at the rectangle, not at the square being read, so the erosion below pulls it
    // back from the rectangle's edge as it does from a wall.
    if (fx1 <= fx0 || fz1 <= fz0) return {};

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, width, width, bmin, bmax, cs, kCellHeight))
        return {};
    // Wound so that the floor faces up.
    const float verts[] = {fx0, 0, fz0, fx0, 0, fz1, fx1, 0, fz1, fx1, 0, fz0};
    const int tris[] = {0, 1, 2, 0, 2, 3};
    const unsigned char areas[] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    if (!rcRasterizeTriangles(&ctx, verts, 4, tris, areas, 2, *hf, kWalkableClimbCells)) return {};

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, kWalkableHeightCells, kWalkableClimbCells, *hf, *chf))
        return {};
    hf.reset();
    MarkObstacles(*chf, obstacles, cs);
    if (layout.radiusCells > 0 && !rcErodeWalkableArea(&ctx, layout.radiusCells, *chf)) return {};
    // The border cells get no polygons of their own; they only shaped the erosion. A minimum
    // region size of 0 keeps even the smallest patch of floor.
    if (!rcBuildRegionsMonotone(&ctx, *chf, border, 0, kMergeRegionCells)) return {};

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cs, 0, *cset)) return {};
    // A tile wholly covered by obstacles ends here, with the same empty result as a failed step.
    if (cset->nconts == 0) return {};
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *cset, kVertsPerPoly, *mesh)) return {};
    if (mesh->npolys == 0) return {};
    // NavigationGraph's query filter includes flag 1 only, so a polygon left at 0 would be
    // invisible to its searches.
    for (int i = 0; i < mesh->npolys; ++i) {
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.walkableHeight = kCellHeight * kWalkableHeightCells;
    params.walkableRadius = cs * static_cast<float>(layout.radiusCells);
    params.walkableClimb = kCellHeight * kWalkableClimbCells;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // The contour step has already taken the border off these bounds, so they describe the tile's
    // own square and its edges line up with those of its neighbours.
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cs;
    params.ch = kCellHeight;
    params.buildBvTree = true;
    NavTileData out;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return {};
    return out;
}

}  // namespace platform
