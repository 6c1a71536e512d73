// The drawn surface as a triangle mesh of its grid points: recorded from the drawing, written as
// OBJ (with its materials) and as ASCII STL.
#pragma once

#include "Graph3d_2005/DrawObserver.h"
#include "platform/arith.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One patch's grid points as the wireframe evaluates them, and its colour.
struct TMeshPatch {
    uint8_t R = 0, G = 0, B = 0;
    std::vector<TPoint3D> Points; // the point at (U[n], V[k]) at n * grid size + k
    std::vector<double> U, V;     // the grid's parameters, as the drawing took them
};

// Returns the unit normal of patch p (numbered from 0 in the drawing's order) at (u, v), or 0 0 0 where it has none.
using TNormalAt = std::function<TPoint3D(int p, Extended u, Extended v)>;

// Watches a drawing and keeps, for each patch, the points of its first family of isolines (each
// grid point once) and the colour of its lines.
class TMeshRecorder : public TDrawObserver {
public:
    // A recorder of patches of gridSize x gridSize points, each reported twice (once a family).
    explicit TMeshRecorder(int gridSize) : gridSize_(gridSize) {}
    void PointEvaluated(const TPoint3D& P, double u, double v) override;
    void PolylineStarted(uint16_t Count, uint8_t R, uint8_t G, uint8_t B) override;

    // Returns the patches whose grid points were all evaluated, in the drawing's order.
    std::vector<TMeshPatch> Patches() const;
    // Returns the number of points along each parameter.
    int GridSize() const { return gridSize_; }

private:
    int gridSize_;
    long long seen_ = 0;
    std::vector<TMeshPatch> patches_;
    bool coloured_ = false; // whether the last patch has its colour
};

// Returns the OBJ file of patches (grid x grid points each): per patch an object with its
// material, its vertices, their normals and two triangles a grid cell, counterclockwise seen
// from the normal's side; materials from the file called materialsName.
std::string ObjBytes(const std::vector<TMeshPatch>& patches, int grid, const TNormalAt& normalAt,
                     const std::string& materialsName);

// Returns the OBJ's material file: one diffuse colour for each patch colour, in order of first use.
std::string MtlBytes(const std::vector<TMeshPatch>& patches);

// Returns the ASCII STL file of patches: the OBJ's triangles, each with the limit normal at its
// corners' mean parameters (0 0 0 for a triangle whose corners lie on a line).
std::string StlBytes(const std::vector<TMeshPatch>& patches, int grid, const TNormalAt& normalAt);

// Returns the name of the OBJ file's materials: name with its extension (if any) replaced by ".mtl".
std::string MaterialsFileName(const std::string& name);
// Returns whether the OBJ's mtllib line can name the file called name beside it: the line holds
// only the name without its folders, and OBJ has no quoting, so that name may hold no blank (it
// would part two names) and no '#' (a comment would begin).
bool ObjCanName(const std::string& name);
