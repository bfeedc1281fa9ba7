#pragma once
// Animations that a layer runs under a key. An animation is a value: adding it to a layer copies
// it, so one description can be added to many layers. Time is the main loop's uptime.
//
// Timing of one animation (all in seconds):
//   begin    beginTime when non-zero (loop uptime, see mediaTime()), else the moment it is added;
//            inside a group, relative to the group's own start.
//   cycle    duration, twice that when autoreversing.
//   active   cycle × repeatCount / speed (repeatCount 0 counts as 1; infinity repeats forever).
// Before begin the animation shows nothing unless fillMode includes backwards; after the end it
// shows its end value only with fillMode forwards and removedOnCompletion false; otherwise it is
// removed from its layer at the end.
#include "platform/core/Geometry.h"
#include "platform/core/Time.h"
#include "platform/layer/Timing.h"
#include "platform/layer/Value.h"

#include <QPainterPath>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace kb {

struct LayerState;

// The clock animations run on: Loop::main().uptime().
Seconds mediaTime();

inline constexpr double kForever = std::numeric_limits<double>::infinity();

enum class FillMode { removed, forwards, backwards, both };

class Animation {
public:
    virtual ~Animation() = default;
    virtual std::shared_ptr<Animation> clone() const = 0;

    QString keyPath; // unused by groups
    Seconds beginTime = 0;
    Seconds duration = 0; // 0: 0.25 s (in a group: the group's duration)
    double repeatCount = 0;
    bool autoreverses = false;
    double speed = 1;
    FillMode fillMode = FillMode::removed;
    bool removedOnCompletion = true;
    TimingFunction timingFunction;
    // The animated value is added to the underlying value instead of replacing it.
    bool additive = false;
    // Called once from the loop: finished is true at the natural end, false when the animation
    // was removed or replaced before it.
    std::function<void(bool finished)> onCompletion;

    // The length of one pass (a spring with no duration answers its settling duration).
    virtual Seconds effectiveDuration() const { return duration > 0 ? duration : 0.25; }
    // Seconds from begin to end; infinity when repeating forever.
    Seconds activeDuration() const;

    // Applies the animation to `state` at `local` seconds after its begin. Returns false when the
    // animation shows nothing at that time. holdEnd shows the end value after the end whatever
    // the fill mode (children of a group that still shows).
    virtual bool apply(LayerState& state, Seconds local, bool holdEnd = false) const;

protected:
    friend class AnimationGroup;
    // Progress through the current pass for a time after begin (0...1, before timing), or
    // nothing when the animation is not showing at that time.
    std::optional<double> progressAt(Seconds local, bool holdEnd) const;
    // The value for paced progress p, given the underlying value of the key path.
    virtual std::optional<Value> valueAt(double p, const Value& underlying) const = 0;
    // Paced progress for progress through the pass: the timing function, unless a kind of
    // animation paces itself.
    virtual double paced(double p) const { return timingFunction(p); }

private:
    // keyPath resolved, for the keyPath it was resolved from (keyPath is a public field).
    int key() const;
    mutable int m_key = -1;
    mutable QString m_keyOf;
};

// From one value to another. A missing `from` or `to` is the underlying value (the model value,
// or what earlier animations made of it); `by` stands for `to` = from + by.
class BasicAnimation : public Animation {
public:
    BasicAnimation() = default;
    BasicAnimation(QString keyPath, std::optional<Value> from, std::optional<Value> to, Seconds duration = 0)
        : fromValue(std::move(from)), toValue(std::move(to))
    {
        this->keyPath = std::move(keyPath);
        this->duration = duration;
    }
    std::shared_ptr<Animation> clone() const override { return std::make_shared<BasicAnimation>(*this); }

    std::optional<Value> fromValue;
    std::optional<Value> toValue;
    std::optional<Value> byValue;

protected:
    std::optional<Value> valueAt(double p, const Value& underlying) const override;
    Value startValue(const Value& underlying) const;
    Value endValue(const Value& underlying) const;
};

enum class CalculationMode { linear, discrete };

// Through a list of values. Without keyTimes the values are spread evenly: in linear mode the
// n − 1 segments share the duration, in discrete mode each of the n values lasts duration / n.
// keyTimes (0...1, one per value, rising) place the values instead. A path, when set, replaces
// the values for Point properties: each path element (line or curve) gets an equal share of the
// time and is sampled at the timed progress through it (a curve by its own parameter, so a
// symmetric jump's peak comes at mid-time).
class KeyframeAnimation : public Animation {
public:
    KeyframeAnimation() = default;
    KeyframeAnimation(QString keyPath, std::vector<Value> values, Seconds duration = 0)
        : values(std::move(values))
    {
        this->keyPath = std::move(keyPath);
        this->duration = duration;
    }
    std::shared_ptr<Animation> clone() const override { return std::make_shared<KeyframeAnimation>(*this); }

    std::vector<Value> values;
    std::vector<double> keyTimes;
    CalculationMode calculationMode = CalculationMode::linear;
    std::optional<QPainterPath> path; // in the layer's superlayer coordinates, y up

protected:
    std::optional<Value> valueAt(double p, const Value& underlying) const override;
};

// A damped spring from `fromValue` to `toValue` (mass 1, stiffness 100, damping 10, initial
// velocity 0 in units of the whole distance per second). Timing functions do not apply.
// A duration of 0 or less means the settling duration.
class SpringAnimation : public BasicAnimation {
public:
    SpringAnimation() { duration = 0; }
    SpringAnimation(QString keyPath, std::optional<Value> from, std::optional<Value> to)
        : BasicAnimation(std::move(keyPath), std::move(from), std::move(to), 0)
    {
    }
    std::shared_ptr<Animation> clone() const override { return std::make_shared<SpringAnimation>(*this); }

    double mass = 1;
    double stiffness = 100;
    double damping = 10;
    double initialVelocity = 0;

    // The spring counts as settled once it stays within this fraction of the distance from
    // `toValue` (position) for good; see settlingDuration().
    static constexpr double kSettlingThreshold = 0.001;
    // The first time after which |progress − 1| stays at or below kSettlingThreshold (searched in
    // steps of 1 ms up to 60 s).
    Seconds settlingDuration() const;
    Seconds effectiveDuration() const override { return duration > 0 ? duration : settlingDuration(); }

    // Unit progress of the spring (0 at start, 1 at rest) after t seconds.
    double progress(Seconds t) const;

protected:
    std::optional<Value> valueAt(double p, const Value& underlying) const override;
    double paced(double p) const override { return p; }

private:
    mutable std::optional<std::tuple<double, double, double, double, Seconds>> m_settling;
};

// Runs its animations together on the group's own time line: a child's beginTime is relative to
// the group's start, a child without a duration of its own (0) lasts as long as the group, the
// group's duration cuts the children off and a child that has ended holds its end value while
// the group still shows.
class AnimationGroup : public Animation {
public:
    AnimationGroup() = default;
    std::shared_ptr<Animation> clone() const override;

    std::vector<std::shared_ptr<Animation>> animations;
    AnimationGroup& add(const Animation& a)
    {
        animations.push_back(a.clone());
        return *this;
    }

    bool apply(LayerState& state, Seconds local, bool holdEnd = false) const override;

protected:
    std::optional<Value> valueAt(double, const Value&) const override { return std::nullopt; }
};

} // namespace kb
