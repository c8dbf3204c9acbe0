/*
 * Finds the smallest ball by repeatedly taking the point farthest outside the current one and
 * rebuilding the ball with that point on its boundary. Build resets the basis and runs PivotBall,
 * which calls the recursive MoveToFrontBall; both push points into the shared basis and pop them
 * again, so its size is back at zero after each round. The node list serves as memory between
 * rounds: points that shaped the ball move to the front, and supportEnd marks where they stop.
 */
#include "Miniball/Miniball.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace
{
// The arrays hold at most three coordinates: any other dimension is a programming error.
int CheckedDim(int dim)
{
    assert(dim >= 1 && dim <= MiniballPoint::MaxDim);
    return dim >= 1 && dim <= MiniballPoint::MaxDim ? dim : MiniballPoint::MaxDim;
}
} // namespace

MiniballPoint::MiniballPoint(int dim) : d(CheckedDim(dim)), coordinates() {}

MiniballPoint::MiniballPoint(double x, double y, double z) : d(3), coordinates{x, y, z} {}

MiniballBasis::MiniballBasis(int dim) : d(CheckedDim(dim)), m(0), s(0), q0(), z(), f(), sqr_r(), v(), a(), c()
{
    Reset();
}

void MiniballBasis::Reset()
{
    m = s = 0;
    for (int j = 0; j < d; ++j)
        c[0][j] = 0.0;
    currentCentre = c[0];
    currentSquaredRadius = -1.0; // the empty ball: every point lies outside
}

// Against the empty ball a point at distance 2 from the origin gives 1 + 4 = 5, so the first point
// tested counts as outside wherever it lies.
double MiniballBasis::Excess(const MiniballPoint& p) const
{
    double e = -currentSquaredRadius;
    for (int j = 0; j < d; ++j)
    {
        double delta = p[j] - currentCentre[j];
        e += delta * delta;
    }
    return e;
}

bool MiniballBasis::Push(const MiniballPoint& p)
{
    if (m == 0)
    {
        for (int j = 0; j < d; ++j)
            q0[j] = c[0][j] = p[j];
        sqr_r[0] = 0.0;
    }
    else
    {
        // The new point relative to the first, made orthogonal to the earlier support vectors.
        for (int j = 0; j < d; ++j)
            v[m][j] = p[j] - q0[j];
        for (int i = 1; i < m; ++i)
        {
            double dot = 0.0;
            for (int j = 0; j < d; ++j)
                dot += v[i][j] * v[m][j];
            a[m][i] = (2.0 / z[i]) * dot;
        }
        for (int i = 1; i < m; ++i)
            for (int j = 0; j < d; ++j)
                v[m][j] -= a[m][i] * v[i][j];
        double lengthSquared = 0.0;
        for (int j = 0; j < d; ++j)
            lengthSquared += v[m][j] * v[m][j];
        // Row m of v and a, and z[m], are scratch until the test below passes; c is written only
        // after it, so a refusal leaves the ball intact.
        z[m] = 2.0 * lengthSquared;

        // Nearly affinely dependent on the support so far: the ball through them would be unstable.
        if (z[m] < PushTolerance * currentSquaredRadius)
            return false;

        // With the first point at the origin, pushing (2, 0, 0) gives z = 8, e = 4 and f = 0.5,
        // hence centre (1, 0, 0) and squared radius 0 + 4 * 0.5 / 2 = 1.
        double e = -sqr_r[m - 1];
        for (int j = 0; j < d; ++j)
        {
            double delta = p[j] - c[m - 1][j];
            e += delta * delta;
        }
        f[m] = e / z[m];
        for (int j = 0; j < d; ++j)
            c[m][j] = c[m - 1][j] + f[m] * v[m][j];
        sqr_r[m] = sqr_r[m - 1] + e * f[m] / 2.0;
    }
    currentCentre = c[m];
    currentSquaredRadius = sqr_r[m];
    s = ++m;
    return true;
}

void MiniballBasis::Pop()
{
    --m;
}

// A sentinel linked to itself is the empty circular list, so linking and unlinking need no special
// case at the ends.
Miniball::Miniball(int dim)
    : d(CheckedDim(dim)), nodes(1, Node{MiniballPoint(d), End, End}), basis(d), supportEnd(End)
{
}

Miniball::~Miniball() = default;

void Miniball::Reserve(int count)
{
    if (count > 0 && count < INT32_MAX)
        nodes.reserve(static_cast<size_t>(count) + 1);
}

bool Miniball::AddPoint(const MiniballPoint& p)
{
    assert(d == p.dim());
    if (d != p.dim() || nodes.size() >= static_cast<size_t>(INT32_MAX))
        return false;
    // Appended at the back: between the last node and the sentinel.
    Position k = static_cast<Position>(nodes.size());
    Position last = nodes[End].prev;
    nodes.push_back(Node{p, last, End});
    nodes[last].next = k;
    nodes[End].prev = k;
    return true;
}

bool Miniball::Build()
{
    basis.Reset();
    supportEnd = First();
    if (First() == End)
        return false;
    PivotBall(End);
    return true;
}

MiniballPoint Miniball::Centre() const
{
    MiniballPoint centre(d);
    for (int j = 0; j < d; ++j)
        centre[j] = basis.Centre()[j];
    return centre;
}

double Miniball::SquaredRadius() const
{
    return basis.SquaredRadius();
}

// Each recursion follows a successful Push, and a full support of d + 1 points returns at once,
// which bounds the depth.
void Miniball::MoveToFrontBall(Position end)
{
    supportEnd = First();
    if (basis.Size() == d + 1)
        return;
    for (Position k = First(); k != end;)
    {
        Position next = Next(k); // k may move to the front below
        const MiniballPoint& p = nodes[k].point;
        if (basis.Excess(p) > 0.0 && basis.Push(p))
        {
            // Rebuilds the ball over the points before k with k held on the boundary.
            MoveToFrontBall(k);
            basis.Pop();
            MoveToFront(k);
        }
        k = next;
    }
}

void Miniball::MoveToFront(Position k)
{
    // Has to come before the relinking, while Next(k) is still the old successor.
    if (supportEnd == k)
        supportEnd = Next(k);
    Node& node = nodes[k];
    nodes[node.prev].next = node.next;
    nodes[node.next].prev = node.prev;
    node.prev = End;
    node.next = First();
    nodes[First()].prev = k;
    nodes[End].next = k;
}

double Miniball::MaxExcess(Position from, Position end, Position& pivot) const
{
    double largest = 0.0;
    pivot = end;
    for (Position k = from; k != end; k = Next(k))
    {
        double e = basis.Excess(nodes[k].point);
        if (e > largest)
        {
            largest = e;
            pivot = k;
        }
    }
    return largest;
}

void Miniball::PivotBall(Position end)
{
    Position t = Next(First());
    MoveToFrontBall(t);
    double old = -1.0;
    do
    {
        Position pivot;
        double largest = MaxExcess(t, end, pivot);
        if (!(largest > 0.0))
            break;
        // The search resumes behind the support; the pivot is skipped because it is about to move
        // to the front.
        t = supportEnd;
        if (t == pivot)
            t = Next(t);
        old = basis.SquaredRadius();
        // The basis is empty here, so this Push takes the first-point branch and cannot be
        // refused; the Pop below always matches it.
        basis.Push(nodes[pivot].point);
        MoveToFrontBall(supportEnd);
        basis.Pop();
        MoveToFront(pivot);
    } while (basis.SquaredRadius() > old);
}
