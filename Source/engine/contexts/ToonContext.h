// Context 0: every character and object model, cel-shaded through the toon program with a
// silhouette outline; a coloured outline of a model with several meshes also glows in the bloom.
#pragma once

#include "engine/contexts/Context.h"
#include "engine/contexts/ToonPrograms.h"
#include "engine/math/Math3D.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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
    // With the silhouette: the triangles that do not face away from the eye, for the fill.
    uint32_t firstFront = 0;
    uint32_t frontCount = 0;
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
    // The posed models of a run drawn together: one draw a pass for each run of outlines of one
    // colour and one fill for each texture and material, the models posed grouped so, the fills
    // without the back faces where the silhouette found them; false draws them one by one in the
    // run's order with their colour and material set for each, every triangle handed to GL.
    bool batchPosed = true;
    // The node of each posed model, in the order they were posed; and the draws of the last Render
    // by pass, for the tests and the benchmark's counts.
    std::vector<size_t> posedOrder;
    struct DrawCounts
    {
        uint32_t glowOutlines = 0, outlines = 0, fills = 0;
    };
    DrawCounts posedDraws;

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
    void AddLine(uint32_t from, uint32_t to)
    {
        lineIndices.push_back(from);
        lineIndices.push_back(to);
    }
    std::vector<uint32_t> frontIndices;
    std::vector<uint8_t> facing; // per triangle of the mesh being posed
    void FindEye();
    void BindPosed() const;
    // Draws the posed index ranges handed to it, ranges that follow one another in the index array
    // and take the same primitive and colour as one call.
    struct PosedBatch
    {
        const CToonContext& toon;
        uint32_t* draws;
        uint32_t mode = 0, first = 0, count = 0, low = 0, high = 0;
        float current[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        // Sets the colour of what is added next, ending the draw when it changes.
        void Colour(const float* colour);
        void Add(uint32_t mode, uint32_t first, uint32_t count, uint32_t low, uint32_t high);
        void Flush();
    };
    void DrawPosed(PosedBatch& batch, const PosedRange& range) const;
    void DrawPosedOutline(PosedBatch& batch, const PosedRange& range) const;
    bool posingSilhouette = false;
};
