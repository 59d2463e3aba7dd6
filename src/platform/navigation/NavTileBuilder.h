#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/NavObstacle.h"

namespace platform {

// How a graph turns its rectangle of the stage into navmesh tiles. A 2D stage is a floor at
// height 0 with the obstacles standing on it as walls; the floor is kept clear of every wall
// by the agent radius.
struct NavTileLayout {
    // The graph's rectangle in world units.
    Vector2 min;
    Vector2 max;
    float cellSize = 0.125f;
    // Cells by which the walkable floor keeps away from walls and from the rectangle's edge.
    int radiusCells = 2;
    int tileCells = 32;
    int tilesX = 0;
    int tilesY = 0;

    static NavTileLayout Make(Vector2 min, Vector2 max, float cellSize, float agentRadius,
                              int tileCells);
    float TileWorldSize() const { return cellSize * static_cast<float>(tileCells); }
    // Cells around a tile that its build also looks at, so that walls just outside it still
    // push its floor back and neighbouring tiles meet edge to edge.
    int BorderCells() const { return radiusCells + 3; }
    // The tile's own square and the square its build reads, in world units.
    void TileBounds(int tx, int ty, Vector2& lo, Vector2& hi) const;
    void ReadBounds(int tx, int ty, Vector2& lo, Vector2& hi) const;
};

// Detour tile data made by Recast from the obstacles that reach a tile; empty when the tile
// holds no walkable floor. Owned by the caller until handed to a navmesh (free with dtFree).
struct NavTileData {
    unsigned char* data = nullptr;
    int size = 0;
};

NavTileData BuildNavTile(const NavTileLayout& layout, int tx, int ty,
                         const std::vector<const NavObstacle*>& obstacles);

}  // namespace platform
