#include "Miniball/Miniball.h"

#include <cassert>
#include <iterator>

MiniballPoint::MiniballPoint(int dim) : d(dim), coordinates()
{
    assert(dim >= 1 && dim <= MaxDim);
    if (d < 1 || d > MaxDim)
        d = MaxDim;
}

MiniballPoint::MiniballPoint(double x, double y, double z) : d(3), coordinates{x, y, z} {}

MiniballBasis::MiniballBasis(int dim) : d(dim), m(0), s(0), q0(), z(), f(), sqr_r(), v(), a(), c()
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
        z[m] = 2.0 * lengthSquared;

        // Nearly affinely dependent on the support so far: the ball through them would be unstable.
        if (z[m] < PushTolerance * currentSquaredRadius)
            return false;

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

Miniball::Miniball(int dim) : d(dim), basis(dim), supportEnd(points.end()) {}

Miniball::~Miniball() = default;

bool Miniball::AddPoint(const MiniballPoint& p)
{
    assert(d == p.dim());
    if (d != p.dim())
        return false;
    points.push_back(p);
    return true;
}

bool Miniball::Build()
{
    basis.Reset();
    supportEnd = points.begin();
    if (points.empty())
        return false;
    PivotBall(points.end());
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

void Miniball::MoveToFrontBall(Position end)
{
    supportEnd = points.begin();
    if (basis.Size() == d + 1)
        return;
    for (Position k = points.begin(); k != end;)
    {
        Position next = std::next(k); // k may move to the front below
        if (basis.Excess(*k) > 0.0 && basis.Push(*k))
        {
            MoveToFrontBall(k);
            basis.Pop();
            MoveToFront(k);
        }
        k = next;
    }
}

void Miniball::MoveToFront(Position k)
{
    if (supportEnd == k)
        ++supportEnd;
    points.splice(points.begin(), points, k); // relinks the node; no point is copied
}

double Miniball::MaxExcess(Position from, Position end, Position& pivot) const
{
    double largest = 0.0;
    pivot = end;
    for (Position k = from; k != end; ++k)
    {
        double e = basis.Excess(*k);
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
    Position t = std::next(points.begin());
    MoveToFrontBall(t);
    double old = -1.0;
    do
    {
        Position pivot;
        double largest = MaxExcess(t, end, pivot);
        if (!(largest > 0.0))
            break;
        t = supportEnd;
        if (t == pivot)
            ++t;
        old = basis.SquaredRadius();
        basis.Push(*pivot);
        MoveToFrontBall(supportEnd);
        basis.Pop();
        MoveToFront(pivot);
    } while (basis.SquaredRadius() > old);
}
