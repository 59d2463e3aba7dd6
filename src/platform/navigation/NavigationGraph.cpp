/*
 * Keeps a Detour navmesh in step with the obstacles on a rectangle and answers path and
 * nearest-point queries over it. A build or rescan first lets EnsureLayout check the settings and
 * provide a mesh, then TileKeys hashes the outlines that reach each tile, and BuildTile replaces
 * the tiles concerned. Queries read the same mesh and give an empty or "not built" answer when
 * there is none. FindPath also keeps a cache of polygon corridors in the mesh, which BuildTile
 * empties because polygon references do not outlive their tile.
 */
#include "platform/navigation/NavigationGraph.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/ClassBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavTileBuilder.h"

namespace platform {
namespace {

// FindPath copies cached corridors into a stack array of this size. They came out of such an
// array, so they fit; a cache filled in another way would have to respect the same limit.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 128;
constexpr int kQueryNodes = 4096;
// Corridors of recent searches, by start and end polygon: walkers that repath towards the
// same place mostly stand on the polygons they stood on before.
constexpr std::size_t kCachedCorridors = 64;

// %g keeps messages short: 0.125 prints as 0.125, where std::to_string would give 0.125000.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// The number of bits needed to number n things from 0: 1 gives 0, 25 gives 5, 32 gives 5 and 33
// gives 6.
int BitsFor(int n) {
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}

}  // namespace

// Bundles the Detour objects with the layout they were made for and the corridor cache, so
// resetting mesh_ drops them all together.
struct NavigationGraph::Mesh {
    struct Corridor {
        dtPolyRef start = 0;
        dtPolyRef end = 0;
        std::vector<dtPolyRef> polys;
    };
    NavTileLayout layout;
    dtNavMesh* navMesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    std::vector<Corridor> corridors;
    std::size_t nextCorridor = 0;

    const Corridor* FindCorridor(dtPolyRef start, dtPolyRef end) const {
        for (const Corridor& c : corridors)
            if (c.start == start && c.end == end) return &c;
        return nullptr;
    }
    // A ring: the list grows to 64 entries, after which the 65th overwrites slot 0, the oldest.
    // While it grows, nextCorridor is the index of the entry just added, so whoever clears the
    // list must also set nextCorridor back to 0, or the index would run past the end.
    void KeepCorridor(dtPolyRef start, dtPolyRef end, const dtPolyRef* polys, int count) {
        if (corridors.size() < kCachedCorridors) corridors.emplace_back();
        Corridor& c = corridors[nextCorridor];
        nextCorridor = (nextCorridor + 1) % kCachedCorridors;
        c.start = start;
        c.end = end;
        c.polys.assign(polys, polys + count);
    }

    // The query refers to the navmesh, so it goes first. Either pointer may be null when
    // EnsureLayout gives up on an allocation; Detour's free functions accept that.
    ~Mesh() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(navMesh);
    }
    // Tile counts need no comparison, since Make derives them from the fields compared here.
    bool SameLayout(const NavTileLayout& l) const {
        return l.min == layout.min && l.max == layout.max && l.cellSize == layout.cellSize &&
               l.radiusCells == layout.radiusCells && l.tileCells == layout.tileCells;
    }
};

// The constructor and destructor are defined here because unique_ptr can only destroy Mesh where
// its full definition is known.
NavigationGraph::NavigationGraph() = default;
NavigationGraph::~NavigationGraph() = default;

void NavigationGraph::Describe(ClassBuilder<NavigationGraph>& d) {
    d.Field("center", &NavigationGraph::center);
    d.Field("size", &NavigationGraph::size);
    d.Field("cellSize", &NavigationGraph::cellSize);
    d.Field("agentRadius", &NavigationGraph::agentRadius);
    d.Field("layers", &NavigationGraph::layers);
    d.Field("tileCells", &NavigationGraph::tileCells);
}

bool NavigationGraph::SettingsValid(std::string* why) const {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    // The tests are written as negations so that NaN fails them too: NaN > 0 is false, and the
    // setting is refused.
    if (!(size.x > 0) || !(size.y > 0))
        return fail("size " + Number(size.x) + " x " + Number(size.y) + " is not a rectangle");
    if (!(cellSize > 0)) return fail("cell size " + Number(cellSize) + " is not positive");
    if (!(agentRadius >= 0)) return fail("agent radius " + Number(agentRadius) + " is negative");
    if (agentRadius / cellSize > 250) return fail("agent radius is too many cells wide");
    // Make divides by cellSize and by the tile size, so it may run only after the checks above.
    const NavTileLayout l = NavTileLayout::Make(Min(), Max(), cellSize, agentRadius, tileCells);
    // Tile and polygon numbers share a 22-bit field of Detour's polygon references.
    if (BitsFor(l.tilesX * l.tilesY) > 14)
        return fail("the rectangle needs " + std::to_string(l.tilesX * l.tilesY) +
                    " tiles; use larger tiles or cells");
    return true;
}

// On true, mesh_ exists and matches the current settings. An unchanged layout keeps its tiles; a
// changed one gets an empty navmesh with all keys at 0, which makes Rescan treat its tiles as
// never built.
bool NavigationGraph::EnsureLayout() {
    std::string why;
    if (!SettingsValid(&why)) {
        // Losing a graph counts as a change, so agents that watch the version notice it; repeated
        // calls with bad settings do not raise it again.
        if (mesh_) ++version_;
        mesh_.reset();
        tileKeys_.clear();
        Log::Write("NavigationGraph \"" + Object().Path() + "\": " + why + "; it builds nothing");
        return false;
    }
    const NavTileLayout l = NavTileLayout::Make(Min(), Max(), cellSize, agentRadius, tileCells);
    if (mesh_ && mesh_->SameLayout(l)) return true;
    auto mesh = std::make_unique<Mesh>();
    mesh->layout = l;
    mesh->navMesh = dtAllocNavMesh();
    mesh->query = dtAllocNavMeshQuery();
    dtNavMeshParams params{};
    // The origin is the rectangle's lower corner, so Detour's tile (0, 0) covers the same square
    // as TileBounds(0, 0). The stage's y goes into Detour's z.
    params.orig[0] = l.min.x;
    params.orig[1] = 0;
    params.orig[2] = l.min.y;
    params.tileWidth = l.TileWorldSize();
    params.tileHeight = l.TileWorldSize();
    params.maxTiles = l.tilesX * l.tilesY;
    // Polygons get the bits that tile numbers leave free: 25 tiles take 5 bits, leaving 17, or
    // 131072 polygons a tile. At the limit of 14 tile bits, 8 remain, or 256 polygons.
    params.maxPolys = 1 << (22 - BitsFor(params.maxTiles));
    if (!mesh->navMesh || dtStatusFailed(mesh->navMesh->init(&params)) || !mesh->query ||
        dtStatusFailed(mesh->query->init(mesh->navMesh, kQueryNodes))) {
        Log::Write("NavigationGraph \"" + Object().Path() + "\": Detour refused the graph");
        mesh_.reset();
        return false;
    }
    // Matches the flag BuildNavTile sets on walkable polygons; the two must change together.
    mesh->filter.setIncludeFlags(1);
    mesh_ = std::move(mesh);
    tileKeys_.assign(static_cast<std::size_t>(l.tilesX * l.tilesY), 0);
    ++version_;
    return true;
}

// Gives each tile a hash of the outlines that can affect it and, when `perTile` is not null, lists
// those outlines. Needs mesh_. The lists point into `obstacles`, which must stay alive and unmoved
// while they are used. The hash depends on order, so the same outlines in another order count as a
// change.
std::vector<std::uint64_t> NavigationGraph::TileKeys(
    const std::vector<NavObstacle>& obstacles,
    std::vector<std::vector<const NavObstacle*>>* perTile) const {
    const NavTileLayout& l = mesh_->layout;
    const std::size_t count = static_cast<std::size_t>(l.tilesX * l.tilesY);
    // An empty tile's key still differs from "never built" (0).
    std::vector<std::uint64_t> keys(count, 1469598103934665603ull);
    if (perTile) perTile->assign(count, {});
    const float tile = l.TileWorldSize();
    const float border = static_cast<float>(l.BorderCells()) * l.cellSize;
    for (const NavObstacle& o : obstacles) {
        // Boxes are widened by the border a tile build reads, so a wall just outside a tile still
        // counts for it. With tiles of 4, a border of 0.625 and the rectangle starting at 0, a box
        // from x 4.5 to 5 lands in columns 0 and 1: floor(3.875 / 4) = 0 and floor(5.625 / 4) = 1.
        const int tx0 =
            std::max(0, static_cast<int>(std::floor((o.min.x - border - l.min.x) / tile)));
        const int ty0 =
            std::max(0, static_cast<int>(std::floor((o.min.y - border - l.min.y) / tile)));
        const int tx1 = std::min(l.tilesX - 1,
                                 static_cast<int>(std::floor((o.max.x + border - l.min.x) / tile)));
        const int ty1 = std::min(l.tilesY - 1,
                                 static_cast<int>(std::floor((o.max.y + border - l.min.y) / tile)));
        for (int ty = ty0; ty <= ty1; ++ty) {
            for (int tx = tx0; tx <= tx1; ++tx) {
                const std::size_t i = static_cast<std::size_t>(tx + ty * l.tilesX);
                keys[i] = (keys[i] ^ o.key) * 1099511628211ull;
                if (perTile) (*perTile)[i].push_back(&o);
            }
        }
    }
    return keys;
}

void NavigationGraph::BuildTile(int tx, int ty, const std::vector<const NavObstacle*>& obstacles) {
    dtNavMesh& nav = *mesh_->navMesh;
    // The old tile must go first, because Detour refuses a tile for a place that is taken. Its
    // data was added with DT_TILE_FREE_DATA, so the navmesh frees it here.
    if (const dtTileRef old = nav.getTileRefAt(tx, ty, 0)) nav.removeTile(old, nullptr, nullptr);
    // Cached corridors may run through the tile just removed, and their polygon references would
    // be stale.
    mesh_->corridors.clear();
    mesh_->nextCorridor = 0;
    NavTileData tile = BuildNavTile(mesh_->layout, tx, ty, obstacles);
    if (!tile.data) return;
    // The navmesh owns the data only once addTile succeeds; after a failure it is still ours to
    // free.
    if (dtStatusFailed(nav.addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr)))
        dtFree(tile.data);
}

bool NavigationGraph::BuildFull(const std::vector<NavObstacle>& obstacles) {
    // A fresh navmesh, so nothing of an earlier build can remain.
    mesh_.reset();
    if (!EnsureLayout()) return false;
    std::vector<std::vector<const NavObstacle*>> perTile;
    tileKeys_ = TileKeys(obstacles, &perTile);
    const NavTileLayout& l = mesh_->layout;
    for (int ty = 0; ty < l.tilesY; ++ty)
        for (int tx = 0; tx < l.tilesX; ++tx)
            BuildTile(tx, ty, perTile[static_cast<std::size_t>(tx + ty * l.tilesX)]);
    // EnsureLayout has already raised the version for the new mesh, so a full build moves it by
    // two. Compare versions for being different, not for a step of one.
    ++version_;
    return true;
}

bool NavigationGraph::BuildFull() {
    return BuildFull(SceneObstacles());
}

int NavigationGraph::Rescan(const std::vector<NavObstacle>& obstacles) {
    if (!EnsureLayout()) return -1;
    // Keys first: when nothing moved, no tile is looked at again.
    const std::vector<std::uint64_t> keys = TileKeys(obstacles, nullptr);
    if (keys == tileKeys_) return 0;
    std::vector<std::vector<const NavObstacle*>> perTile;
    // A second pass fills the lists, so the common rescan in which nothing moved never pays for
    // them.
    TileKeys(obstacles, &perTile);
    const NavTileLayout& l = mesh_->layout;
    int rebuilt = 0;
    for (int ty = 0; ty < l.tilesY; ++ty) {
        for (int tx = 0; tx < l.tilesX; ++tx) {
            const std::size_t i = static_cast<std::size_t>(tx + ty * l.tilesX);
            // A tile that lost an outline differs as much as one that gained it: a door sliding
            // from one tile into the next rebuilds both.
            if (keys[i] == tileKeys_[i]) continue;
            BuildTile(tx, ty, perTile[i]);
            ++rebuilt;
        }
    }
    tileKeys_ = keys;
    ++version_;
    return rebuilt;
}

int NavigationGraph::Rescan() {
    return Rescan(SceneObstacles());
}

std::vector<NavObstacle> NavigationGraph::SceneObstacles() const {
    // Without a running scene the list is empty, which a build takes as open floor.
    if (!Engine::Exists() || !Engine::Get().HasScene()) return {};
    // The hash step is a hundredth of a cell, 0.00125 for cells of 0.125. The lower bound keeps it
    // above zero when cellSize is 0, as the hash divides by it.
    return CollectNavObstacles(GetScene(), layers, std::max(cellSize, 1e-3f) * 0.01f);
}

bool NavigationGraph::IsBuilt() const {
    return mesh_ != nullptr;
}

// Tests the rectangle only, edges included; a point inside a wall passes, and no built mesh is
// needed.
bool NavigationGraph::Contains(Vector2 p) const {
    const Vector2 lo = Min();
    const Vector2 hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

// Snaps both ends onto polygons, takes the corridor of polygons between them from the cache or a
// search, then pulls it straight into corners. Although const, it writes the corridor cache and
// uses the one shared query object, so calls on the same graph must not overlap.
NavigationGraph::PathStatus NavigationGraph::FindPath(Vector2 from, Vector2 to,
                                                      float startTolerance, Path& out) const {
    out.corners.clear();
    out.reachesGoal = false;
    if (!mesh_) return PathStatus::NotBuilt;
    dtNavMeshQuery& q = *mesh_->query;
    const dtQueryFilter& filter = mesh_->filter;
    const float start[3] = {from.x, 0, from.y};
    const float startExt[3] = {startTolerance, 1, startTolerance};
    dtPolyRef startRef = 0;
    float startOn[3];
    q.findNearestPoly(start, startExt, &filter, &startRef, startOn);
    // Detour searches a box, and this distance check narrows it to a circle: with a tolerance of
    // 0.5, floor 0.4 away on both axes is about 0.57 off and is refused.
    if (!startRef || Vector2::Distance({startOn[0], startOn[2]}, from) > startTolerance)
        return PathStatus::StartOffGraph;

    const float goal[3] = {to.x, 0, to.y};
    dtPolyRef endRef = 0;
    float endOn[3];
    // Near first (cheap); then anywhere on the graph, for a goal deep inside a wall or outside.
    const float nearExt[3] = {2, 1, 2};
    q.findNearestPoly(goal, nearExt, &filter, &endRef, endOn);
    if (!endRef) {
        // Half extents large enough to span the whole rectangle from wherever the goal lies: with
        // size 20 centred on 0 and a goal at x = 50, the reach is 70, back to -20.
        const float farExt[3] = {size.x + std::fabs(to.x - center.x), 1,
                                 size.y + std::fabs(to.y - center.y)};
        q.findNearestPoly(goal, farExt, &filter, &endRef, endOn);
    }
    if (!endRef) {
        out.corners = {{startOn[0], startOn[2]}};
        out.end = out.corners.front();
        return PathStatus::Found;
    }

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    // The key is the pair of polygons, not the points. Reuse is still exact about positions,
    // because the straightening below works from this call's own start and end.
    if (const Mesh::Corridor* known = mesh_->FindCorridor(startRef, endRef)) {
        polyCount = static_cast<int>(known->polys.size());
        std::copy(known->polys.begin(), known->polys.end(), polys);
    } else {
        q.findPath(startRef, endRef, startOn, endOn, &filter, polys, &polyCount, kMaxPathPolys);
        // Falling back to the start polygon keeps the corridor non-empty, which the access to its
        // last element below relies on.
        if (polyCount == 0) {
            polys[0] = startRef;
            polyCount = 1;
        }
        mesh_->KeepCorridor(startRef, endRef, polys, polyCount);
    }
    float endPos[3] = {endOn[0], endOn[1], endOn[2]};
    // A corridor that stops short of the goal's polygon means the goal is cut off or a search
    // limit was hit. The path then ends at the point of the last polygon closest to the goal.
    const bool complete = polys[polyCount - 1] == endRef;
    if (!complete) q.closestPointOnPoly(polys[polyCount - 1], goal, endPos, nullptr);

    float straight[kMaxCorners * 3];
    int cornerCount = 0;
    q.findStraightPath(startOn, endPos, polys, polyCount, straight, nullptr, nullptr, &cornerCount,
                       kMaxCorners);
    for (int i = 0; i < cornerCount; ++i)
        out.corners.push_back({straight[i * 3], straight[i * 3 + 2]});
    if (out.corners.empty()) out.corners.push_back({startOn[0], startOn[2]});
    out.end = {endPos[0], endPos[2]};
    // The corridor may be complete while the goal itself was snapped from far away, so the gap is
    // checked too. The allowance, 0.375 with the default settings, covers a goal that touches a
    // wall, since floor begins about one agent radius away.
    out.reachesGoal = complete && Vector2::Distance(out.end, to) <= agentRadius + cellSize;
    return PathStatus::Found;
}

std::optional<Vector2> NavigationGraph::NearestPoint(Vector2 p, float within) const {
    if (!mesh_) return std::nullopt;
    const float at[3] = {p.x, 0, p.y};
    const float ext[3] = {within, 1, within};
    dtPolyRef ref = 0;
    float on[3];
    mesh_->query->findNearestPoly(at, ext, &mesh_->filter, &ref, on);
    // As in FindPath, the box search is cut down to a true circle of radius `within`.
    if (!ref || Vector2::Distance({on[0], on[2]}, p) > within) return std::nullopt;
    return Vector2{on[0], on[2]};
}

std::vector<std::vector<Vector2>> NavigationGraph::Polygons() const {
    std::vector<std::vector<Vector2>> out;
    if (!mesh_) return out;
    const dtNavMesh& nav = *mesh_->navMesh;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        // Detour keeps a fixed array of tile slots; an unused one has no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            std::vector<Vector2> points;
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* xyz = &tile->verts[poly.verts[v] * 3];
                points.push_back({xyz[0], xyz[2]});
            }
            out.push_back(std::move(points));
        }
    }
    return out;
}

// Sums the polygons by the shoelace formula. The square (0,0), (2,0), (2,2), (0,2) gives 0 + 4 + 4
// + 0 = 8, halved to 4. The absolute value makes the winding irrelevant.
float NavigationGraph::WalkableArea() const {
    double area = 0;
    for (const std::vector<Vector2>& poly : Polygons()) {
        double twice = 0;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Vector2 a = poly[i];
            const Vector2 b = poly[(i + 1) % poly.size()];
            twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        }
        area += std::fabs(twice) * 0.5;
    }
    return static_cast<float>(area);
}

}  // namespace platform
