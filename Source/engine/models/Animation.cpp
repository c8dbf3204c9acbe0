/*
 * Turns the bytes of a clip file into tracks of keys and does the rigid-transform arithmetic
 * between two keys. Parse first reads and checks every track; only when all pass does a second
 * loop derive each key's span and turn from its successor. TurnBetween yields the angle and axis
 * that InterpolateByTurn applies in part. Matrices keep the translation in elements 12 to 14.
 */
#include "engine/models/Animation.h"

#include "engine/models/ByteReader.h"

#include <cmath>

namespace
{
constexpr uint64_t kMinTrackBytes = 8; // bone index, key count
constexpr uint64_t kKeyBytes = 68;     // time and sixteen floats
} // namespace

bool CAnimation::Parse(const uint8_t* data, size_t size)
{
    duration = 0.0f;
    trackCount = 0;
    tracks.clear();
    CByteReader in(data, size);
    float length;
    uint32_t count;
    // The count is held against the bytes left before the resize, which keeps the allocation in
    // proportion to the file: 80 bytes left admit at most 10 tracks.
    bool ok = in.F32(length) && std::isfinite(length) && in.U32(count) && count <= uint32_t(INT32_MAX) &&
              in.CanHold(count, kMinTrackBytes);
    if (ok)
    {
        tracks.resize(count);
        for (CAnimTrack& track : tracks)
        {
            uint32_t keyCount;
            ok = in.I32(track.boneIndex) && track.boneIndex >= 0 && uint32_t(track.boneIndex) < count &&
                 in.U32(keyCount) && in.CanHold(keyCount, kKeyBytes);
            if (!ok)
                break;
            track.keys.resize(keyCount);
            for (size_t k = 0; ok && k < keyCount; ++k)
            {
                CAnimKey& key = track.keys[k];
                // The read results can be ignored: CanHold has already shown that all keyCount
                // records are present.
                in.F32(key.time);
                in.Floats(key.local.m, 16);
                // The key search and the interpolation factor need ascending, finite times.
                ok = std::isfinite(key.time) && (k == 0 || key.time > track.keys[k - 1].time);
            }
            if (!ok)
                break;
        }
    }
    if (!ok)
    {
        tracks.clear();
        return false;
    }
    duration = length;
    trackCount = int32_t(count);
    for (CAnimTrack& track : tracks)
        for (size_t k = 0; k < track.keys.size(); ++k)
        {
            // Keys at 0, 0.5 and 1.2 in a clip of length 2 get 0.5, 0.7 and 0.8.
            float end = k + 1 < track.keys.size() ? track.keys[k + 1].time : duration;
            track.keys[k].duration = end - track.keys[k].time;
            // The evaluation goes from each key to the next, from the last back to the first.
            const CAnimKey& next = track.keys[k + 1 < track.keys.size() ? k + 1 : 0];
            track.keys[k].turn = TurnBetween(track.keys[k].local, next.local);
        }
    return true;
}

void CAnimation::Load(const std::string& path)
{
    std::vector<uint8_t> bytes;
    // When the read fails, Parse does not run and the clip keeps what it held, so it must start
    // empty.
    if (ReadWholeFile(path, kMaxFileBytes, bytes))
        Parse(bytes.data(), bytes.size());
}

void InvertRigidTransform(Matrix4& m)
{
    // The transpose needs elements it has already overwritten, hence the copy. Transposing inverts
    // a pure rotation only; a matrix with scale or shear would come out wrong.
    const Matrix4 o = m;
    m[1] = o[4];
    m[2] = o[8];
    m[4] = o[1];
    m[6] = o[9];
    m[8] = o[2];
    m[9] = o[6];
    m[12] = -(o[0] * o[12] + o[1] * o[13] + o[2] * o[14]);
    m[13] = -(o[4] * o[12] + o[5] * o[13] + o[6] * o[14]);
    m[14] = -(o[8] * o[12] + o[9] * o[13] + o[10] * o[14]);
    m[3] = m[7] = m[11] = 0.0f;
    m[15] = 1.0f;
}

KeyTurn TurnBetween(const Matrix4& A, const Matrix4& B)
{
    // R = B * inverse(A): the turn that takes A's rotation to B's.
    Matrix4 inverseA = A;
    InvertRigidTransform(inverseA);
    Matrix4 R = B;
    MultiplyMatrixInto(inverseA, R);

    float x, y, z, w;
    // T is four times w squared: no turn gives T = 4, s = 4, w = 1. Near a half turn T approaches
    // 0 and cannot serve as divisor, so the largest diagonal element decides: a half turn about z
    // (diagonal -1, -1, 1) gives z = 1, w = 0.
    const float T = 1.0f + R[0] + R[5] + R[10];
    if (T > 1e-8f)
    {
        float s = 2.0f * std::sqrt(T);
        // The sign of these differences matches the matrix Q in InterpolateByTurn; flipping it in
        // one place alone would reverse the turn.
        x = (R[9] - R[6]) / s;
        y = (R[2] - R[8]) / s;
        z = (R[4] - R[1]) / s;
        w = s / 4.0f;
    }
    else if (R[0] > R[5] && R[0] > R[10])
    {
        float s = 2.0f * std::sqrt(1.0f + R[0] - R[5] - R[10]);
        x = s / 4.0f;
        y = (R[1] + R[4]) / s;
        z = (R[2] + R[8]) / s;
        w = (R[9] - R[6]) / s;
    }
    else if (R[5] > R[10])
    {
        float s = 2.0f * std::sqrt(1.0f + R[5] - R[0] - R[10]);
        x = (R[1] + R[4]) / s;
        y = s / 4.0f;
        z = (R[6] + R[9]) / s;
        w = (R[2] - R[8]) / s;
    }
    else
    {
        float s = 2.0f * std::sqrt(1.0f + R[10] - R[0] - R[5]);
        x = (R[2] + R[8]) / s;
        y = (R[6] + R[9]) / s;
        z = s / 4.0f;
        w = (R[4] - R[1]) / s;
    }
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    x /= length;
    y /= length;
    z /= length;
    w /= length;
    // Rounding can leave |w| a hair above 1, where acos and the axis length have no value.
    w = std::fmax(-1.0f, std::fmin(1.0f, w));

    KeyTurn turn;
    turn.known = true;
    turn.theta = 2.0f * std::acos(w);
    if (turn.theta != 0.0f)
    {
        // h is the sine of half the angle. Where it is tiny the division is skipped, leaving the
        // scaling to Vec3Normalize.
        float h = std::sqrt(1.0f - w * w);
        if (std::fabs(h) < 0.0005f)
            h = 1.0f;
        turn.axis = Vec3{x / h, y / h, z / h};
        Vec3Normalize(turn.axis);
    }
    return turn;
}

Matrix4 InterpolateByTurn(const Matrix4& A, const Matrix4& B, const KeyTurn& turn, float t)
{
    // A theta of 0 keeps A's rotation. turn.known is not consulted, so the turn must already be
    // worked out.
    Matrix4 result = A;
    if (turn.theta != 0.0f)
    {
        const Vec3& axis = turn.axis;
        const float phi = turn.theta * t;
        const float sinHalf = std::sin(phi / 2.0f);
        float qx = axis.x * sinHalf, qy = axis.y * sinHalf, qz = axis.z * sinHalf, qw = std::cos(phi / 2.0f);
        const float qLength = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
        if (qLength > 0.0f)
        {
            qx /= qLength;
            qy /= qLength;
            qz /= qLength;
            qw /= qLength;
            Matrix4 Q = IdentityMatrix();
            Q[0] = 1.0f - 2.0f * (qy * qy + qz * qz);
            Q[1] = 2.0f * (qx * qy - qz * qw);
            Q[2] = 2.0f * (qx * qz + qy * qw);
            Q[4] = 2.0f * (qx * qy + qz * qw);
            Q[5] = 1.0f - 2.0f * (qx * qx + qz * qz);
            Q[6] = 2.0f * (qy * qz - qx * qw);
            Q[8] = 2.0f * (qx * qz - qy * qw);
            Q[9] = 2.0f * (qy * qz + qx * qw);
            Q[10] = 1.0f - 2.0f * (qx * qx + qy * qy);
            result = MultiplyMatrix(Q, A);
        }
    }
    // Q * A has turned A's translation too, so the straight-line value replaces it: 2 to 6 at t =
    // 0.25 gives 3.
    for (int i = 12; i < 15; ++i)
        result[i] = A[i] + t * (B[i] - A[i]);
    return result;
}

Matrix4 InterpolateTransform(const Matrix4& A, const Matrix4& B, float t)
{
    return InterpolateByTurn(A, B, TurnBetween(A, B), t);
}
