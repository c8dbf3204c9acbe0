#include "engine/contexts/ToonContext.h"

#include "engine/models/Model.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gltools/GLTools.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace
{
constexpr float kOutlineWidth = 2.0f;
constexpr float kGlowOutlineWidth = 5.0f;
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

bool Glows(const float* outline)
{
    return outline[0] != 0.0f || outline[1] != 0.0f || outline[2] != 0.0f;
}

// Calls fn(index, shape, model, instance) for every node of the run that is a drawable shape.
template <typename Fn> void ForEachShape(const std::vector<CRenderNode*>& nodes, Fn fn)
{
    for (size_t k = 0; k < nodes.size(); ++k)
        if (const CRenderShape* shape = CContext::AsShape(nodes[k]))
            fn(k, *shape, *shape->model, *shape->instance);
}
} // namespace

uint32_t CompileToonPassLists(uint32_t program)
{
    const uint32_t first = glGenLists(3);

    // Back faces as lines in the outline colour: only the silhouette survives the fill pass.
    glNewList(first, GL_COMPILE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3f(0.0f, 0.0f, 0.0f);
    glLineWidth(kOutlineWidth);
    glCullFace(GL_FRONT);
    glEndList();

    glNewList(first + 1, GL_COMPILE);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glUseProgramObjectARB(program);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glCullFace(GL_BACK);
    glLineWidth(1.0f);
    glEndList();

    glNewList(first + 2, GL_COMPILE);
    glUseProgramObjectARB(0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEndList();
    return first;
}

CToonContext::CToonContext()
{
    const char* vertexPath = "Resource\\Data\\Shaders\\toon.vp";
    const char* fragmentPath = "Resource\\Data\\Shaders\\toon.fp";
    program = LoadShaderPair(vertexPath, fragmentPath);
    variants = std::make_unique<CToonPrograms>(vertexPath, fragmentPath, program);
    outlineList = CompileToonPassLists(program);
    fillList = outlineList + 1;
    endList = outlineList + 2;
    fDimLocation = program ? glGetUniformLocationARB(program, "fDim") : -1;
}

CToonContext::~CToonContext()
{
    if (program)
        glDeleteObjectARB(program);
    glDeleteLists(outlineList, 3);
    if (posedBuffers[0])
        glDeleteBuffers(2, posedBuffers);
}

namespace
{
constexpr size_t kPosedFloats = 8;

// Whether the shape's meshes can be posed here: several meshes, and every drawn one with its
// vertices kept by the model library.
bool CanPose(const CModel& model)
{
    if (model.meshes.size() <= 1)
        return false;
    for (size_t b = 0; b < model.meshes.size() && b < model.displayLists.size(); ++b)
    {
        const CMesh& mesh = model.meshes[b];
        if (model.displayLists[b] != 0 &&
            (mesh.positions.empty() || mesh.normals.size() != mesh.positions.size() ||
             mesh.uvs.size() != mesh.positions.size()))
            return false;
    }
    return true;
}

// Whether every drawn mesh with triangles has its edges found, so the outline can be the
// silhouette; a model built without them draws every back face as lines.
bool HasEdges(const CModel& model)
{
    for (size_t b = 0; b < model.meshes.size() && b < model.displayLists.size(); ++b)
        if (model.displayLists[b] != 0 && !model.meshes[b].indices.empty() && model.meshes[b].edges.empty())
            return false;
    return true;
}
} // namespace

void CToonContext::PoseBone(const CModel& model, const CModelInstance& instance, const CModelBoneNode& node,
                            const Matrix4& parent)
{
    // The walk the display lists take (DrawBoneTree): the bone's matrix under its parent's, its
    // own mesh drawn where it has a list, then its children.
    const size_t b = size_t(node.boneIndex);
    if (b >= model.bones.size())
        return;
    const Matrix4 m = MultiplyMatrix(parent, instance.LocalMatrix(b, model.bones[b].bind));
    if (b < model.displayLists.size() && model.displayLists[b] != 0 && b < model.meshes.size())
    {
        const CMesh& mesh = model.meshes[b];
        // Normals go by the cofactors of the upper 3 x 3, what the normal matrix is up to a
        // positive factor; the fragment stage normalises, so the bands fall where they did.
        const float a = m[0], d = m[4], g = m[8];
        const float bb = m[1], e = m[5], h = m[9];
        const float c = m[2], f = m[6], i = m[10];
        // Rows of the matrix: (a d g), (bb e h), (c f i).
        float n[9] = {e * i - f * h, c * h - bb * i, bb * f - c * e, // the row for x
                      f * g - d * i, a * i - c * g, c * d - a * f,  // y
                      d * h - e * g, bb * g - a * h, a * e - bb * d}; // z
        const float det = a * n[0] + d * n[1] + g * n[2];
        if (det < 0.0f)
            for (float& v : n)
                v = -v;
        const uint32_t base = uint32_t(posedVertices.size() / kPosedFloats);
        // Written in place: an insert a vertex cost as much as the arithmetic.
        posedVertices.resize(posedVertices.size() + mesh.positions.size() * kPosedFloats);
        float* out = posedVertices.data() + size_t(base) * kPosedFloats;
        for (size_t k = 0; k < mesh.positions.size(); ++k, out += kPosedFloats)
        {
            const Vec3 p = TransformPoint(m, mesh.positions[k]);
            const Vec3& q = mesh.normals[k];
            out[0] = p.x;
            out[1] = p.y;
            out[2] = p.z;
            out[3] = n[0] * q.x + n[1] * q.y + n[2] * q.z;
            out[4] = n[3] * q.x + n[4] * q.y + n[5] * q.z;
            out[5] = n[6] * q.x + n[7] * q.y + n[8] * q.z;
            out[6] = mesh.uvs[k].u;
            out[7] = mesh.uvs[k].v;
        }
        const size_t firstIndex = posedIndices.size();
        posedIndices.resize(firstIndex + mesh.indices.size());
        for (size_t k = 0; k < mesh.indices.size(); ++k)
            posedIndices[firstIndex + k] = base + mesh.indices[k];
        if (posingSilhouette)
            AddSilhouette(mesh, base);
    }
    for (const CModelBoneNode& child : node.children)
        PoseBone(model, instance, child, m);
}

void CToonContext::FindEye()
{
    float mv[16], pr[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    glGetFloatv(GL_PROJECTION_MATRIX, pr);
    // The view's 3 x 3 (rows r0, r1, r2) and its inverse by cofactors: world = R^-1 (eyeSpace - t).
    const float a = mv[0], b = mv[4], c = mv[8];
    const float d = mv[1], e = mv[5], f = mv[9];
    const float g = mv[2], h = mv[6], i = mv[10];
    const float inv[9] = {e * i - f * h, c * h - b * i, b * f - c * e, //
                          f * g - d * i, a * i - c * g, c * d - a * f, //
                          d * h - e * g, b * g - a * h, a * e - b * d};
    const float det = a * inv[0] + b * inv[3] + c * inv[6];
    // A parallel projection keeps w: the eye is then the direction towards the viewer, eye-space +z.
    const bool parallel = pr[3] == 0.0f && pr[7] == 0.0f && pr[11] == 0.0f;
    const float q[3] = {parallel ? 0.0f : -mv[12], parallel ? 0.0f : -mv[13], parallel ? 1.0f : -mv[14]};
    const float scale = det != 0.0f ? 1.0f / det : 0.0f;
    for (int r = 0; r < 3; ++r)
        eye[r] = scale * (inv[3 * r] * q[0] + inv[3 * r + 1] * q[1] + inv[3 * r + 2] * q[2]);
    eye[3] = parallel ? 0.0f : 1.0f;
    GLint frontFace = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    // Each of these turns what the window sees as counter-clockwise the other way round.
    mirrored = (det < 0.0f) != (pr[0] * pr[5] < 0.0f);
    if (frontFace == GL_CW)
        mirrored = !mirrored;
}

namespace
{
enum Facing : uint8_t
{
    FACING_EYE = 0,
    FACING_EDGE_ON = 1, // too close to call: GL's rounding may take it either way
    FACING_AWAY = 2,
};
// Within this cosine of edge-on a triangle counts both ways, so that an edge GL would draw as part
// of a back face is never left out.
constexpr float kEdgeOnCosine = 1e-4f;
} // namespace

void CToonContext::AddSilhouette(const CMesh& mesh, uint32_t base)
{
    // Each triangle's side, from its posed corners: the eye above or below its plane, as GL tells
    // front from back by the winding it sees.
    const size_t triangles = mesh.indices.size() / 3;
    facing.resize(triangles);
    const float* v = posedVertices.data() + size_t(base) * kPosedFloats;
    for (size_t t = 0; t < triangles; ++t)
    {
        const float* p0 = v + size_t(mesh.indices[3 * t]) * kPosedFloats;
        const float* p1 = v + size_t(mesh.indices[3 * t + 1]) * kPosedFloats;
        const float* p2 = v + size_t(mesh.indices[3 * t + 2]) * kPosedFloats;
        const float ux = p1[0] - p0[0], uy = p1[1] - p0[1], uz = p1[2] - p0[2];
        const float wx = p2[0] - p0[0], wy = p2[1] - p0[1], wz = p2[2] - p0[2];
        const float nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
        const float ex = eye[0] - eye[3] * p0[0], ey = eye[1] - eye[3] * p0[1], ez = eye[2] - eye[3] * p0[2];
        float side = nx * ex + ny * ey + nz * ez;
        if (mirrored)
            side = -side;
        const float bound = kEdgeOnCosine * kEdgeOnCosine * (nx * nx + ny * ny + nz * nz) * (ex * ex + ey * ey + ez * ez);
        facing[t] = side * side <= bound ? FACING_EDGE_ON : side > 0.0f ? FACING_EYE : FACING_AWAY;
    }
    // The fill draws only what GL would not cull: the triangles facing the eye and those too near
    // edge-on to call.
    for (size_t t = 0; t < triangles; ++t)
        if (facing[t] != FACING_AWAY)
            for (size_t c = 0; c < 3; ++c)
                frontIndices.push_back(base + mesh.indices[3 * t + c]);
    // Back faces drawn as lines show only where no fill covers them: on the silhouette, where a
    // back face meets a front face, and along an open rim. Lines between two back faces lie behind
    // the front faces in front of them and are left out.
    for (const MeshEdge& edge : mesh.edges)
    {
        const uint8_t first = edge.triangle < triangles ? facing[edge.triangle] : uint8_t(FACING_EYE);
        if (edge.other == MeshEdge::kNoTriangle)
        {
            if (first != FACING_EYE)
                AddLine(base + edge.from, base + edge.to);
            continue;
        }
        const uint8_t second = edge.other < triangles ? facing[edge.other] : uint8_t(FACING_EYE);
        if ((first == FACING_EYE && second == FACING_EYE) || (first == FACING_AWAY && second == FACING_AWAY))
            continue;
        // In the order the back face of the two names its corners, as its polygon outline runs.
        if (second > first)
            AddLine(base + edge.to, base + edge.from);
        else
            AddLine(base + edge.from, base + edge.to);
    }
}

namespace
{
// What a posed model's fill binds: its texture (or the renderer's stand-in) and its diffuse colour.
struct FillState
{
    uint32_t texture = 0;
    const float* diffuse = kWhite;
    bool operator==(const FillState& o) const
    {
        return texture == o.texture && std::memcmp(diffuse, o.diffuse, 4 * sizeof(float)) == 0;
    }
};

FillState FillStateOf(const CRenderShape& shape, const CRenderer& renderer)
{
    return {shape.model->texture != 0 ? shape.model->texture : renderer.noTexture,
            shape.instance->useDiffuse ? shape.instance->diffuse : kWhite};
}
} // namespace

void CToonContext::PoseRun(const std::vector<CRenderNode*>& nodes)
{
    posedVertices.clear();
    posedIndices.clear();
    lineIndices.clear();
    frontIndices.clear();
    posedRanges.assign(nodes.size(), PosedRange{});
    posedOrder.clear();
    for (size_t k = 0; k < nodes.size(); ++k)
        if (const CRenderShape* shape = AsShape(nodes[k]))
            if (CanPose(*shape->model))
                posedOrder.push_back(k);
    if (batchPosed)
    {
        // Posed grouped by what their fills bind, then by outline colour, so each group's triangles
        // and lines follow one another and take one draw. The glowing ones come first and keep the
        // run's order among themselves: their lines write no depth, so where two glows cross the later
        // one is what stays.
        const CRenderer& renderer = *GetRenderer();
        std::stable_sort(posedOrder.begin(), posedOrder.end(),
                         [&](size_t a, size_t b)
                         {
                             const CRenderShape& sa = *AsShape(nodes[a]);
                             const CRenderShape& sb = *AsShape(nodes[b]);
                             const bool ga = Glows(sa.instance->outline), gb = Glows(sb.instance->outline);
                             if (ga != gb)
                                 return ga;
                             if (ga)
                                 return false;
                             const FillState fa = FillStateOf(sa, renderer), fb = FillStateOf(sb, renderer);
                             if (fa.texture != fb.texture)
                                 return fa.texture < fb.texture;
                             // Colours by their bits, an order that holds for any value they can take.
                             const int diffuse = std::memcmp(fa.diffuse, fb.diffuse, 4 * sizeof(float));
                             if (diffuse != 0)
                                 return diffuse < 0;
                             return std::memcmp(sa.instance->outline, sb.instance->outline, 4 * sizeof(float)) < 0;
                         });
    }
    bool eyeFound = false;
    for (const size_t k : posedOrder)
    {
        const CRenderShape* shape = AsShape(nodes[k]);
        PosedRange& range = posedRanges[k];
        range.firstIndex = uint32_t(posedIndices.size());
        range.lowVertex = uint32_t(posedVertices.size() / kPosedFloats);
        posingSilhouette = silhouetteOutlines && HasEdges(*shape->model);
        if (posingSilhouette && !eyeFound)
        {
            FindEye();
            eyeFound = true;
        }
        range.silhouette = posingSilhouette;
        range.firstLine = uint32_t(lineIndices.size());
        range.firstFront = uint32_t(frontIndices.size());
        PoseBone(*shape->model, *shape->instance, shape->model->root, shape->instance->world);
        range.indexCount = uint32_t(posedIndices.size()) - range.firstIndex;
        range.lineCount = uint32_t(lineIndices.size()) - range.firstLine;
        range.frontCount = uint32_t(frontIndices.size()) - range.firstFront;
        const uint32_t end = uint32_t(posedVertices.size() / kPosedFloats);
        range.highVertex = end > range.lowVertex ? end - 1 : range.lowVertex;
    }
    // The outlines' lines and the fills' front faces follow the triangles in the one index array.
    const uint32_t linesStart = uint32_t(posedIndices.size());
    posedIndices.insert(posedIndices.end(), lineIndices.begin(), lineIndices.end());
    const uint32_t frontStart = uint32_t(posedIndices.size());
    posedIndices.insert(posedIndices.end(), frontIndices.begin(), frontIndices.end());
    for (PosedRange& range : posedRanges)
    {
        range.firstLine += linesStart;
        range.firstFront += frontStart;
    }
    if (posedIndices.empty())
        return;
    // One upload a frame for all three passes where GL has buffer objects.
    if (!posedBuffers[0] && epoxy_gl_version() >= 15)
        glGenBuffers(2, posedBuffers);
    if (posedBuffers[0])
    {
        glBindBuffer(GL_ARRAY_BUFFER, posedBuffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(posedVertices.size() * sizeof(float)), posedVertices.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, posedBuffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(posedIndices.size() * sizeof(uint32_t)),
                     posedIndices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

void CToonContext::BindPosed() const
{
    const GLsizei stride = GLsizei(kPosedFloats * sizeof(float));
    const char* base = reinterpret_cast<const char*>(posedBuffers[0] ? nullptr : posedVertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, posedBuffers[0]);
    glVertexPointer(3, GL_FLOAT, stride, base);
    glNormalPointer(GL_FLOAT, stride, base + 3 * sizeof(float));
    glTexCoordPointer(2, GL_FLOAT, stride, base + 6 * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, posedBuffers[1]);
}

void CToonContext::PosedBatch::Colour(const float* colour)
{
    if (count != 0 && std::memcmp(colour, current, sizeof(current)) == 0)
        return;
    Flush();
    std::memcpy(current, colour, sizeof(current));
    glColor4fv(colour);
}

void CToonContext::PosedBatch::Add(uint32_t drawMode, uint32_t drawFirst, uint32_t drawCount, uint32_t drawLow,
                                   uint32_t drawHigh)
{
    if (drawCount == 0)
        return;
    if (count != 0 && toon.batchPosed && drawMode == mode && drawFirst == first + count)
    {
        count += drawCount;
        low = std::min(low, drawLow);
        high = std::max(high, drawHigh);
        return;
    }
    Flush();
    mode = drawMode;
    first = drawFirst;
    count = drawCount;
    low = drawLow;
    high = drawHigh;
    if (!toon.batchPosed)
        Flush();
}

void CToonContext::PosedBatch::Flush()
{
    if (count == 0)
        return;
    const char* indices =
        toon.posedBuffers[1] ? nullptr : reinterpret_cast<const char*>(toon.posedIndices.data());
    glDrawRangeElements(GLenum(mode), low, high, GLsizei(count), GL_UNSIGNED_INT,
                        indices + size_t(first) * sizeof(uint32_t));
    ++*draws;
    count = 0;
}

void CToonContext::DrawPosed(PosedBatch& batch, const PosedRange& range) const
{
    batch.Add(GL_TRIANGLES, range.firstIndex, range.indexCount, range.lowVertex, range.highVertex);
}

void CToonContext::DrawPosedOutline(PosedBatch& batch, const PosedRange& range) const
{
    if (!range.silhouette)
        DrawPosed(batch, range); // back faces as lines, by the outline pass's polygon mode
    else
        batch.Add(GL_LINES, range.firstLine, range.lineCount, range.lowVertex, range.highVertex);
}

void CToonContext::Render(const std::vector<CRenderNode*>& nodes)
{
    CRenderer* renderer = GetRenderer();
    posedDraws = DrawCounts{};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    PoseRun(nodes);
    BindPosed();
    // A shape of several meshes that is not posed: its bone tree of display lists.
    auto drawTree = [](const CModel& model, const CModelInstance& instance) {
        glPushMatrix();
        glMultMatrixf(instance.world.data());
        DrawBoneTree(model, instance, model.root);
        glPopMatrix();
    };

    glCallList(outlineList);
    if (renderer->bloomEnabled)
    {
        // Every glowing outline of the run in one visit to the glow target: the software rasteriser
        // finishes all queued drawing at each change of target, so a visit per model cost more than
        // the lines themselves. The glow is depth-tested against the scene but writes no depth. The
        // posed ones were posed first and in the run's order: neighbours of one colour are one draw.
        bool inGlowTarget = false;
        PosedBatch batch{*this, &posedDraws.glowOutlines};
        ForEachShape(nodes,
                     [&](size_t k, const CRenderShape&, const CModel& model, const CModelInstance& instance)
                     {
                         if (model.meshes.size() <= 1 || !Glows(instance.outline))
                             return;
                         if (!inGlowTarget)
                         {
                             glDepthMask(GL_FALSE);
                             renderer->SelectGlowTarget();
                             glLineWidth(kGlowOutlineWidth);
                             inGlowTarget = true;
                         }
                         if (posedRanges[k].indexCount != 0)
                         {
                             batch.Colour(instance.outline);
                             DrawPosed(batch, posedRanges[k]);
                             return;
                         }
                         batch.Flush();
                         glColor4fv(instance.outline);
                         drawTree(model, instance);
                     });
        batch.Flush();
        if (inGlowTarget)
        {
            renderer->SelectSceneTarget();
            glDepthMask(GL_TRUE);
            glLineWidth(kOutlineWidth);
            glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        }
        renderer->EndPart(SCENE_PART_GLOW_OUTLINES);
    }
    PosedBatch outlines{*this, &posedDraws.outlines};
    ForEachShape(nodes,
                 [&](size_t k, const CRenderShape& shape, const CModel& model, const CModelInstance& instance)
                 {
                     if (model.meshes.size() <= 1)
                     {
                         // The sphere, or one mesh: a black outline without glow, whatever the outline
                         // colour.
                         DrawModel(shape, true);
                         return;
                     }
                     const bool posed = posedRanges[k].indexCount != 0;
                     if (posed && batchPosed)
                         return; // all together below
                     glColor4fv(instance.outline);
                     if (posed)
                         DrawPosedOutline(outlines, posedRanges[k]);
                     else
                         drawTree(model, instance);
                     glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
                 });
    if (batchPosed)
    {
        // The lines are opaque and depth-tested, so drawing the posed ones after the others changes
        // no pixel but where two depths are equal.
        for (const size_t k : posedOrder)
            if (posedRanges[k].indexCount != 0)
            {
                outlines.Colour(AsShape(nodes[k])->instance->outline);
                DrawPosedOutline(outlines, posedRanges[k]);
            }
        outlines.Flush();
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    }
    renderer->EndPart(SCENE_PART_OUTLINES);

    glCallList(fillList);
    variants->Use(renderer->toonDim);
    // The fills are opaque and depth-tested, so their order changes no pixel but where two depths
    // are equal: the room's and the other unposed models' first, then the posed ones, a draw for each
    // texture and material.
    ForEachShape(nodes,
                 [&](size_t k, const CRenderShape& shape, const CModel& model, const CModelInstance& instance)
                 {
                     if (posedRanges[k].indexCount != 0)
                         return;
                     glBindTexture(GL_TEXTURE_2D, model.texture != 0 ? model.texture : renderer->noTexture);
                     // Every model gets its own material, also with one mesh or none: what the last draw
                     // left is whatever colour the 2D pass last tracked into the material, often black.
                     glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, instance.useDiffuse ? instance.diffuse : kWhite);
                     DrawModel(shape, true);
                 });
    renderer->EndPart(SCENE_PART_ROOM);
    PosedBatch fills{*this, &posedDraws.fills};
    bool bound = false;
    FillState current;
    for (const size_t k : posedOrder)
    {
        if (posedRanges[k].indexCount == 0)
            continue;
        const FillState state = FillStateOf(*AsShape(nodes[k]), *renderer);
        if (!bound || !batchPosed || !(state == current))
        {
            fills.Flush();
            glBindTexture(GL_TEXTURE_2D, state.texture);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, state.diffuse);
            current = state;
            bound = true;
        }
        const PosedRange& range = posedRanges[k];
        // Where the facing is known, the back faces, which GL would cull, are not handed to it.
        if (range.silhouette && batchPosed)
            fills.Add(GL_TRIANGLES, range.firstFront, range.frontCount, range.lowVertex, range.highVertex);
        else
            DrawPosed(fills, range);
    }
    fills.Flush();

    glCallList(endList);
    // Client arrays and indices again for whoever draws next.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
