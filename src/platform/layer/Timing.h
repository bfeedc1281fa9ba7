#pragma once
// Timing functions: cubic Bézier curves from (0, 0) to (1, 1) that map an animation's linear
// progress to its paced progress.
namespace kb {

class TimingFunction {
public:
    // Linear unless one of the named curves is chosen.
    TimingFunction() = default;
    static TimingFunction linear() { return {}; }
    static TimingFunction easeIn() { return cubic(0.42, 0, 1, 1); }
    static TimingFunction easeOut() { return cubic(0, 0, 0.58, 1); }
    static TimingFunction easeInEaseOut() { return cubic(0.42, 0, 0.58, 1); }
    // The platform's default curve for implicit fades.
    static TimingFunction standard() { return cubic(0.25, 0.1, 0.25, 1); }
    static TimingFunction cubic(double x1, double y1, double x2, double y2);

    bool isLinear() const { return m_linear; }
    // Paced progress for linear progress t in 0...1 (clamped).
    double operator()(double t) const;

    friend bool operator==(const TimingFunction&, const TimingFunction&) = default;

private:
    bool m_linear = true;
    double m_x1 = 0, m_y1 = 0, m_x2 = 1, m_y2 = 1;
};

} // namespace kb
