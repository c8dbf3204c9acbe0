// The exact smallest ball enclosing a set of points: the model loader's bounding spheres.
// Welzl's move-to-front recursion driven by a pivoting loop, with a support set that updates the
// centre and squared radius incrementally; double precision, dimension 3 (1 and 2 also work).
#pragma once

#include <cstdint>
#include <vector>

class MiniballPoint
{
public:
    static constexpr int MaxDim = 3;

    explicit MiniballPoint(int dim = MaxDim);
    MiniballPoint(double x, double y, double z);

    int dim() const { return d; }
    double& operator[](int i) { return coordinates[i]; }
    double operator[](int i) const { return coordinates[i]; }

private:
    int d;
    double coordinates[MaxDim];
};

// The support set: up to d + 1 points whose smallest circumscribed ball is the current ball.
class MiniballBasis
{
public:
    explicit MiniballBasis(int dim);

    void Reset();
    // Squared distance of p from the current centre minus the current squared radius: positive
    // when p lies outside the current ball.
    double Excess(const MiniballPoint& p) const;
    // Adds p to the support and updates the ball; false (ball unchanged) when the new support set
    // would be nearly affinely dependent.
    bool Push(const MiniballPoint& p);
    // Drops the last support point; the current ball stays as it is.
    void Pop();

    int Size() const { return m; }
    int SupportSize() const { return s; }
    const double* Centre() const { return currentCentre; }
    double SquaredRadius() const { return currentSquaredRadius; }

private:
    static constexpr int MaxLevels = MiniballPoint::MaxDim + 1;
    static constexpr double PushTolerance = 1e-32;

    int d;
    int m; // support points pushed
    int s; // m after the last successful push
    double q0[MiniballPoint::MaxDim];
    double z[MaxLevels];       // twice the squared length of each orthogonalised support vector
    double f[MaxLevels];       // update factors
    double sqr_r[MaxLevels];   // squared radius per support level
    double v[MaxLevels][MiniballPoint::MaxDim]; // orthogonalised support vectors
    double a[MaxLevels][MiniballPoint::MaxDim]; // their projection coefficients
    double c[MaxLevels][MiniballPoint::MaxDim]; // ball centre per support level
    const double* currentCentre;
    double currentSquaredRadius;
};

class Miniball
{
public:
    explicit Miniball(int dim = MiniballPoint::MaxDim);
    ~Miniball();

    Miniball(const Miniball&) = delete;
    Miniball& operator=(const Miniball&) = delete;

    // Room for this many points, so adding them does not regrow the array.
    void Reserve(int count);
    // Appends a copy of the point. A point of another dimension is a programming error: it fails an
    // assertion, and in builds without assertions it is refused (false).
    bool AddPoint(const MiniballPoint& p);
    // Computes the ball of all points added. An empty set has no ball: it is refused (false) and
    // the result stays the empty ball (centre at the origin, squared radius -1).
    bool Build();
    MiniballPoint Centre() const;
    double SquaredRadius() const;
    int PointCount() const { return static_cast<int>(nodes.size()) - 1; }

private:
    // The points form a doubly linked list whose nodes live in one array, linked by index: moving
    // a point to the front relinks its node without copying the point, and a walk over the list
    // stays close to memory order. Node 0 is the sentinel: its successor is the first point, and it
    // is the end position.
    using Position = int32_t;
    static constexpr Position End = 0;

    struct Node
    {
        MiniballPoint point;
        Position prev, next;
    };

    Position First() const { return nodes[End].next; }
    Position Next(Position k) const { return nodes[k].next; }

    void MoveToFrontBall(Position end);
    void MoveToFront(Position k);
    double MaxExcess(Position from, Position end, Position& pivot) const;
    void PivotBall(Position end);

    int d;
    std::vector<Node> nodes;
    MiniballBasis basis;
    Position supportEnd;
};
