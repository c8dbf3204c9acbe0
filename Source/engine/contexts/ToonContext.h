// Context 0: every character and object model, cel-shaded through the toon program with a
// silhouette outline; a coloured outline of a model with several meshes also glows in the bloom.
#pragma once

#include "engine/contexts/Context.h"
#include "engine/contexts/ToonPrograms.h"
#include "engine/math/Math3D.h"

#include <cstdint>
#include <memory>

// Compiles the three consecutive display lists of a toon-shaded pass: the outline set-up, the fill
// set-up with `program` in use, and the end of the fill. Returns the first of the three names.
uint32_t CompileToonPassLists(uint32_t program);

class CMesh;
class CModel;
class CModelBoneNode;
class CModelInstance;

// One shape's meshes in world space, as a range of the context's posed index array.
struct PosedRange
{
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0; // 0: not posed, drawn through its display lists
    uint32_t lowVertex = 0;
    uint32_t highVertex = 0;
    // The outline as lines: the edges where a triangle turned away from the eye meets one turned
    // towards it, or ends; a range of the same index array. Without edges (silhouette false) the
    // outline draws every back face as lines.
    bool silhouette = false;
    uint32_t firstLine = 0;
    uint32_t lineCount = 0;
};

class CToonContext : public CContext
{
  public:
    uint32_t program = 0; // 0 when the shader pair failed: the fill pass is fixed function then
    uint32_t outlineList = 0;
    uint32_t fillList = 0;
    uint32_t endList = 0;
    int32_t fDimLocation = -1;

    CToonContext();
    ~CToonContext() override;
    CToonContext(const CToonContext&) = delete;
    CToonContext& operator=(const CToonContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;

    // A model of several meshes whose vertices the model library kept is posed on the CPU: every
    // mesh moved by its bone's world matrix into one array, drawn with one call a pass. A display
    // list and a matrix per bone cost the software rasteriser more than the vertices themselves.
    // Posed vertices: position, normal, texture coordinate (8 floats).
    std::vector<float> posedVertices;
    std::vector<uint32_t> posedIndices;
    std::vector<PosedRange> posedRanges; // one per node of the run
    // The outline of a posed model as its silhouette's edges, the only back-face lines the fills do
    // not cover; false draws every back face as lines, the way the display lists do.
    bool silhouetteOutlines = true;
    // The fill's program in the variant the scene's two lights need; `program` is its plain one.
    std::unique_ptr<CToonPrograms> variants;

  private:
    uint32_t posedBuffers[2] = {0, 0}; // vertex and index buffer objects; 0 where GL has none
    void PoseRun(const std::vector<CRenderNode*>& nodes);
    void PoseBone(const CModel& model, const CModelInstance& instance, const CModelBoneNode& node,
                  const Matrix4& parent);
    void AddSilhouette(const CMesh& mesh, uint32_t base);
    // The eye in world space, as a homogeneous point (w 0: a direction, for a parallel view), and
    // whether the view turns the winding the other way; read from GL's matrices once a run.
    float eye[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool mirrored = false;
    std::vector<uint32_t> lineIndices;
    std::vector<uint8_t> facing; // per triangle of the mesh being posed
    void FindEye();
    void BindPosed() const;
    void DrawPosed(const PosedRange& range) const;
    void DrawPosedOutline(const PosedRange& range) const;
    bool posingSilhouette = false;
};
