#pragma once
// The portrait chip of one stage of a line, as the evolution page lines them up: the stage's
// happy face (the egg's picture for the egg) and its name, in full colour once the creature has
// reached it and grey and faint before, and ringed in yellow on the stage the creature is at.
#include "mind/Growth.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

namespace kb {

class Label;

class StageChip : public QWidget {
public:
    // `reached` decides when given; otherwise the chip is reached once `current` stands at or
    // after `stage` in `line` (the stage's own line when none is given).
    StageChip(Stage stage, Stage current, bool tolune = false, std::optional<bool> reached = std::nullopt,
        std::optional<std::vector<Stage>> line = std::nullopt, QWidget* parent = nullptr);

    void setCurrent(Stage current);
    void setReached(std::optional<bool> reached);

    Stage stage() const { return m_stage; }
    bool tolune() const { return m_tolune; }
    bool isReached() const;
    bool isHighlighted() const;
    Label* name() const { return m_name; }

    static bool reached(Stage stage, Stage current, std::optional<bool> reached,
        const std::optional<std::vector<Stage>>& line);
    static bool highlighted(Stage stage, Stage current, std::optional<bool> reached);
    // The egg's picture for the egg, whatever `tolune` says; else the form's happy face.
    static QImage portrait(Stage stage, bool tolune);
    // The image without colour: each pixel's grey, its transparency kept.
    static QImage greyed(const QImage& image);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void restyle();

    Stage m_stage;
    Stage m_current;
    bool m_tolune;
    std::optional<bool> m_reached;
    std::optional<std::vector<Stage>> m_line;
    QWidget* m_picture;
    Label* m_name;
};

} // namespace kb
