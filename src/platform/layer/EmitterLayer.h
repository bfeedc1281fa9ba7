#pragma once
// A particle emitter. Each cell gives birth to particles at its birth rate (times the layer's
// birthRate) at evenly spaced times; a particle's lifetime, speed and direction are drawn from the
// cell's ranges (mean ± range, uniformly) through the layer's Random, in birth order, so a seeded
// Random gives the same particles whatever the frame rate. Particles live in the emitter layer's
// coordinates (y up): they start at the emitter position (anywhere in the emitter rectangle for a
// rectangle shape), move with their velocity plus yAcceleration, fade by alphaSpeed per second
// and die at the end of their lifetime. Particles are drawn centred, image pixels × scale points.
#include "platform/core/Random.h"
#include "platform/layer/Layer.h"

#include <optional>

namespace kb {

struct EmitterCell {
    QImage contents;
    Filter magnificationFilter = Filter::linear;
    double birthRate = 0;          // particles per second
    double lifetime = 0;           // seconds
    double lifetimeRange = 0;
    double velocity = 0;           // points per second
    double velocityRange = 0;
    double emissionLongitude = 0;  // radians, counter-clockwise from +x (π/2 is straight up)
    double emissionRange = 0;      // the full angle of the cone, radians
    double yAcceleration = 0;      // points per second squared, negative pulls down
    double alphaSpeed = 0;         // change of alpha per second
    double scale = 1;
};

enum class EmitterShape { point, rectangle };

struct Particle {
    Point position;
    double alpha = 1;
    double scale = 1;
    size_t cell = 0;
};

class EmitterLayer : public Layer {
public:
    static std::shared_ptr<EmitterLayer> make(Random& random = Random::shared())
    {
        return std::shared_ptr<EmitterLayer>(new EmitterLayer(random));
    }

    const std::vector<EmitterCell>& cells() const { return m_cells; }
    void setCells(std::vector<EmitterCell> cells);
    // Changes one cell in place (e.g. its scale) for particles born from now on.
    void updateCell(size_t index, const std::function<void(EmitterCell&)>& change);

    Point emitterPosition() const { return m_emitterPosition; }
    void setEmitterPosition(Point p);
    Size emitterSize() const { return m_emitterSize; }
    void setEmitterSize(Size s);
    EmitterShape emitterShape() const { return m_shape; }
    void setEmitterShape(EmitterShape s);
    // Multiplies every cell's birth rate; 0 stops new particles while the living ones go on.
    double birthRate() const { return m_birthRate; }
    void setBirthRate(double rate);

    // The living particles at the main loop's current time (or at `at`, not before the last query).
    std::vector<Particle> particles();
    std::vector<Particle> particles(Seconds at);

    bool isAnimating(Seconds at) const override;

    // How one living particle goes on screen when the emitter is drawn upright (unrotated and
    // unmirrored): its cell's picture scaled to `size` pixels, copied with its top-left corner at
    // `corner` (device pixels) at `alpha`. Equal lists put equal pixels on screen.
    struct Sprite {
        size_t cell = 0;
        QPoint corner;
        QSize size;
        double alpha = 1;
        bool operator==(const Sprite&) const = default;
    };
    // The living particles at the loop's current time as drawn through `device` (bounds coordinates
    // to device pixels); none when the emitter is not upright there.
    std::optional<std::vector<Sprite>> sprites(const QTransform& device) const;

protected:
    explicit EmitterLayer(Random& random);
    void drawContents(QPainter& painter, const LayerState& state) const override;
    Rect contentExtent(const LayerState& state) const override;

private:
    struct Born {
        Seconds birth;
        Seconds death;
        Point origin;
        Point velocity;
        size_t cell;
        double scale;
        double alphaSpeed;
        double yAcceleration;
    };
    void advance(Seconds to) const;
    void resetBirths() const;
    Particle at(const Born& b, Seconds t) const;

    Random& m_random;
    std::vector<EmitterCell> m_cells;
    Point m_emitterPosition;
    Size m_emitterSize;
    EmitterShape m_shape = EmitterShape::point;
    double m_birthRate = 1;
    // Emission is advanced lazily up to the time of the latest query.
    mutable Seconds m_clock = 0;
    mutable std::vector<Seconds> m_nextBirth; // per cell; infinity while it does not emit
    mutable std::vector<Born> m_living;
};

} // namespace kb
