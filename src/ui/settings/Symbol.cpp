#include "ui/settings/Symbol.h"

#include "ui/settings/Palette.h"

#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace kb {

namespace {

// Each symbol is drawn on a 24 × 24 grid with a 2-unit pen, in one colour.
using Draw = void (*)(QPainter&);

// The pen always keeps the symbol's colour, also while it draws nothing.
void line(QPainter& p, double width = 2)
{
    p.setPen(QPen(p.pen().color(), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void filled(QPainter& p)
{
    QPen pen = p.pen();
    const QColor colour = pen.color();
    pen.setStyle(Qt::NoPen);
    p.setPen(pen);
    p.setBrush(colour);
}

// A shape that is cut out of what was drawn before (the check of a filled circle).
void cut(QPainter& p, const std::function<void()>& draw)
{
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    draw();
    p.restore();
}

// The path from point to point in turn, closed back to the first when `closed`.
QPainterPath through(std::initializer_list<QPointF> points, bool closed = false)
{
    QPainterPath path;
    for (const QPointF& point : points) {
        if (&point == points.begin())
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

// The circle the circled symbols are drawn in.
void ring(QPainter& p) { p.drawEllipse(QPointF(12, 12), 9.5, 9.5); }

QPainterPath boltPath()
{
    return through({{13.5, 2}, {4.5, 13.5}, {11, 13.5}, {9.5, 22}, {19.5, 9.5}, {12.8, 9.5}}, true);
}

QPainterPath heartPath()
{
    QPainterPath path;
    path.moveTo(12, 20.5);
    path.cubicTo(4, 15, 2, 11.5, 2.5, 8);
    path.cubicTo(3, 4.5, 6, 3, 8.2, 3.3);
    path.cubicTo(10, 3.5, 11.3, 4.6, 12, 6.2);
    path.cubicTo(12.7, 4.6, 14, 3.5, 15.8, 3.3);
    path.cubicTo(18, 3, 21, 4.5, 21.5, 8);
    path.cubicTo(22, 11.5, 20, 15, 12, 20.5);
    path.closeSubpath();
    return path;
}

QPainterPath starPath(double cx, double cy, double r)
{
    // Four points, curved inwards, as sparkles are drawn.
    QPainterPath path;
    path.moveTo(cx, cy - r);
    path.quadTo(cx + r * 0.18, cy - r * 0.18, cx + r, cy);
    path.quadTo(cx + r * 0.18, cy + r * 0.18, cx, cy + r);
    path.quadTo(cx - r * 0.18, cy + r * 0.18, cx - r, cy);
    path.quadTo(cx - r * 0.18, cy - r * 0.18, cx, cy - r);
    path.closeSubpath();
    return path;
}

void drawWindows(QPainter& p)
{
    line(p);
    p.drawRoundedRect(QRectF(7, 3, 14, 11), 2, 2);
    cut(p, [&p] {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(2, 8, 16, 13), 2, 2);
    });
    line(p);
    p.drawRoundedRect(QRectF(3, 9, 14, 11), 2, 2);
    filled(p);
    p.drawRect(QRectF(3, 9, 14, 3.2));
}

void drawWalk(QPainter& p)
{
    filled(p);
    p.drawEllipse(QPointF(13.5, 3.8), 2.3, 2.3);
    line(p, 2.4);
    p.drawLine(QPointF(12.5, 8), QPointF(11, 14));    // body
    p.drawLine(QPointF(11, 14), QPointF(14.5, 17.5)); // front thigh
    p.drawLine(QPointF(14.5, 17.5), QPointF(14.5, 22));
    p.drawLine(QPointF(11, 14), QPointF(8.5, 18));    // back leg
    p.drawLine(QPointF(8.5, 18), QPointF(6, 21.5));
    p.drawLine(QPointF(12.3, 9), QPointF(16, 12.5));  // arms
    p.drawLine(QPointF(12.3, 9), QPointF(8.5, 11.5));
    p.drawLine(QPointF(8.5, 11.5), QPointF(7, 14.5));
}

void drawTrash(QPainter& p)
{
    line(p);
    p.drawLine(QPointF(3.5, 6), QPointF(20.5, 6));
    p.drawLine(QPointF(9, 6), QPointF(9.8, 3.3));
    p.drawLine(QPointF(9.8, 3.3), QPointF(14.2, 3.3));
    p.drawLine(QPointF(14.2, 3.3), QPointF(15, 6));
    QPainterPath can;
    can.moveTo(5.5, 6);
    can.lineTo(6.8, 20);
    can.quadTo(7, 21.3, 8.3, 21.3);
    can.lineTo(15.7, 21.3);
    can.quadTo(17, 21.3, 17.2, 20);
    can.lineTo(18.5, 6);
    p.drawPath(can);
    p.drawLine(QPointF(10, 10), QPointF(10.3, 17.5));
    p.drawLine(QPointF(14, 10), QPointF(13.7, 17.5));
}

void drawHeart(QPainter& p)
{
    line(p);
    p.drawPath(heartPath());
}

void drawLaptop(QPainter& p)
{
    line(p);
    p.drawRoundedRect(QRectF(4.5, 4.5, 15, 11), 1.5, 1.5);
    p.drawLine(QPointF(1.5, 19.5), QPointF(22.5, 19.5));
}

void drawBell(QPainter& p)
{
    line(p);
    QPainterPath bell;
    bell.moveTo(4, 17.5);
    bell.lineTo(20, 17.5);
    bell.quadTo(17.8, 15.5, 17.8, 12);
    bell.lineTo(17.8, 10);
    bell.cubicTo(17.8, 6, 15, 4, 12, 4);
    bell.cubicTo(9, 4, 6.2, 6, 6.2, 10);
    bell.lineTo(6.2, 12);
    bell.quadTo(6.2, 15.5, 4, 17.5);
    p.drawPath(bell);
    p.drawArc(QRectF(9.5, 17.5, 5, 4.5), 180 * 16, 180 * 16);
    filled(p);
    p.drawEllipse(QPointF(19, 5), 3.6, 3.6);
}

// The Zorb Ball as the dial draws it: a round seed pod with a zigzag seam round its middle and a
// leaf sprouting from its cap.
void drawBall(QPainter& p)
{
    line(p);
    p.drawEllipse(QPointF(12, 13.5), 8.5, 8);
    QPainterPath seam;
    seam.moveTo(3.6, 13);
    for (int i = 1; i <= 6; ++i)
        seam.lineTo(3.6 + i * 2.8, i % 2 ? 10.8 : 13);
    p.drawPath(seam);
    QPainterPath leaf;
    leaf.moveTo(12, 5.5);
    leaf.quadTo(12.5, 1.8, 17.5, 1.8);
    leaf.quadTo(16.5, 5.5, 12, 5.5);
    filled(p);
    p.drawPath(leaf);
}

void drawSliders(QPainter& p)
{
    line(p);
    const double ys[] = {5.5, 12, 18.5};
    const double knobs[] = {15.5, 8, 13};
    for (int i = 0; i < 3; ++i) {
        line(p);
        p.drawLine(QPointF(3, ys[i]), QPointF(21, ys[i]));
        filled(p);
        p.drawEllipse(QPointF(knobs[i], ys[i]), 2.8, 2.8);
    }
}

void drawSparkles(QPainter& p)
{
    filled(p);
    p.drawPath(starPath(10, 13, 8.5));
    p.drawPath(starPath(18.5, 5.5, 3.8));
    p.drawPath(starPath(19, 18.5, 2.6));
}

void drawBoltFill(QPainter& p)
{
    filled(p);
    p.drawPath(boltPath());
}

void drawBolt(QPainter& p)
{
    line(p, 1.8);
    p.drawPath(boltPath());
}

void drawMoonStars(QPainter& p)
{
    filled(p);
    QPainterPath moon;
    moon.addEllipse(QPointF(10.5, 13), 8.5, 8.5);
    QPainterPath bite;
    bite.addEllipse(QPointF(15.5, 9), 7, 7);
    p.drawPath(moon.subtracted(bite));
    p.drawPath(starPath(18.5, 4.5, 3));
    p.drawPath(starPath(21, 12, 2));
}

void drawLock(QPainter& p)
{
    line(p, 2.2);
    p.drawArc(QRectF(7, 3, 10, 12), 0, 180 * 16);
    p.drawLine(QPointF(7, 9), QPointF(7, 11));
    p.drawLine(QPointF(17, 9), QPointF(17, 11));
    filled(p);
    p.drawRoundedRect(QRectF(4.5, 10.5, 15, 11), 2.5, 2.5);
}

void drawGrid(QPainter& p)
{
    filled(p);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawEllipse(QPointF(5 + col * 7, 5 + row * 7), 2.7, 2.7);
}

void drawCheckFill(QPainter& p)
{
    filled(p);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    cut(p, [&p] {
        QPen pen(Qt::black, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(through({{7, 12.5}, {10.5, 16}, {17, 8.5}}));
    });
}

void drawGear(QPainter& p)
{
    line(p, 1.8);
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = (i * M_PI) / teeth - M_PI / (teeth * 2.6);
        const double a1 = (i * M_PI) / teeth + M_PI / (teeth * 2.6);
        const double r = i % 2 == 0 ? 10 : 7.6;
        const QPointF from(12 + r * std::cos(a0), 12 + r * std::sin(a0));
        const QPointF to(12 + r * std::cos(a1), 12 + r * std::sin(a1));
        if (i == 0)
            gear.moveTo(from);
        else
            gear.lineTo(from);
        gear.lineTo(to);
    }
    gear.closeSubpath();
    p.drawPath(gear);
    p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
}

void drawQuestion(QPainter& p)
{
    line(p, 2.8);
    QPainterPath mark;
    mark.moveTo(7.5, 8);
    mark.cubicTo(7.5, 4.5, 10, 3, 12, 3);
    mark.cubicTo(14.5, 3, 16.8, 4.8, 16.8, 7.5);
    mark.cubicTo(16.8, 10.5, 12.2, 11.2, 12.2, 15);
    p.drawPath(mark);
    filled(p);
    p.drawEllipse(QPointF(12.2, 20), 1.8, 1.8);
}

void drawChevron(QPainter& p)
{
    line(p, 2.4);
    p.drawPath(through({{9, 4.5}, {16, 12}, {9, 19.5}}));
}

void drawFilm(QPainter& p)
{
    line(p);
    p.drawLine(QPointF(6, 3), QPointF(18, 3));
    p.drawLine(QPointF(4.5, 6), QPointF(19.5, 6));
    p.drawRoundedRect(QRectF(3, 9, 18, 12), 2, 2);
    p.drawLine(QPointF(7, 9), QPointF(7, 21));
    p.drawLine(QPointF(17, 9), QPointF(17, 21));
    filled(p);
    for (double y : {12.0, 15.0, 18.0}) {
        p.drawRect(QRectF(4.2, y - 0.8, 1.6, 1.6));
        p.drawRect(QRectF(18.2, y - 0.8, 1.6, 1.6));
    }
}

void drawBook(QPainter& p)
{
    line(p);
    QPainterPath left;
    left.moveTo(12, 6.5);
    left.cubicTo(9.5, 4.5, 6, 4.2, 2.5, 5);
    left.lineTo(2.5, 19);
    left.cubicTo(6, 18.2, 9.5, 18.5, 12, 20.5);
    QPainterPath right;
    right.moveTo(12, 6.5);
    right.cubicTo(14.5, 4.5, 18, 4.2, 21.5, 5);
    right.lineTo(21.5, 19);
    right.cubicTo(18, 18.2, 14.5, 18.5, 12, 20.5);
    p.drawPath(left);
    p.drawPath(right);
    p.drawLine(QPointF(12, 6.5), QPointF(12, 20.5));
}

void drawBrain(QPainter& p)
{
    line(p, 1.8);
    QPainterPath outline;
    outline.moveTo(12, 4.5);
    outline.cubicTo(10, 2.5, 6.5, 3, 6, 5.8);
    outline.cubicTo(3.2, 6, 2, 9, 3.2, 11.2);
    outline.cubicTo(1.8, 13.2, 2.6, 16.5, 5.2, 17);
    outline.cubicTo(5.5, 19.8, 9, 21.3, 12, 19.5);
    outline.cubicTo(15, 21.3, 18.5, 19.8, 18.8, 17);
    outline.cubicTo(21.4, 16.5, 22.2, 13.2, 20.8, 11.2);
    outline.cubicTo(22, 9, 20.8, 6, 18, 5.8);
    outline.cubicTo(17.5, 3, 14, 2.5, 12, 4.5);
    p.drawPath(outline);
    p.drawLine(QPointF(12, 4.5), QPointF(12, 19.5));
    p.drawArc(QRectF(6, 8, 5, 5), 90 * 16, -180 * 16);
    p.drawArc(QRectF(13, 11, 5, 5), 90 * 16, 180 * 16);
}

void drawBattery(QPainter& p)
{
    line(p, 1.8);
    p.drawRoundedRect(QRectF(2, 7, 18, 10), 2.5, 2.5);
    filled(p);
    p.drawRoundedRect(QRectF(20.8, 10, 1.8, 4), 0.8, 0.8);
    // The charge, with the bolt cut out of it.
    p.drawRoundedRect(QRectF(4, 9, 14, 6), 1.2, 1.2);
    cut(p, [&p] {
        p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::black);
        p.drawPath(through({{12.2, 6.5}, {7.5, 12.6}, {10.6, 12.6}, {9.8, 17.5}, {14.6, 11.4}, {11.5, 11.4}}, true));
    });
    filled(p);
    p.drawPath(through({{12.2, 7.6}, {8.6, 12.2}, {11.3, 12.2}, {10.7, 16.4}, {14, 11.8}, {11.3, 11.8}}, true));
}

void drawWind(QPainter& p)
{
    line(p);
    QPainterPath top;
    top.moveTo(2.5, 9);
    top.lineTo(14.5, 9);
    top.cubicTo(17.5, 9, 18, 4.5, 15.5, 4.2);
    top.cubicTo(14, 4, 13, 5, 13, 6);
    QPainterPath middle;
    middle.moveTo(2.5, 13);
    middle.lineTo(18.5, 13);
    middle.cubicTo(22, 13, 22.5, 17.8, 19.5, 18.2);
    middle.cubicTo(18, 18.4, 17, 17.4, 17, 16.4);
    QPainterPath bottom;
    bottom.moveTo(2.5, 17);
    bottom.lineTo(10, 17);
    p.drawPath(top);
    p.drawPath(middle);
    p.drawPath(bottom);
}

void drawDottedCircle(QPainter& p)
{
    filled(p);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        p.drawEllipse(QPointF(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a)), 1.25, 1.25);
    }
    p.drawEllipse(QPointF(12, 12), 5, 5);
}

void drawLink(QPainter& p)
{
    line(p, 2.2);
    p.save();
    p.translate(12, 12);
    p.rotate(-45);
    p.drawRoundedRect(QRectF(-10, -3.5, 11.5, 7), 3.5, 3.5);
    p.drawRoundedRect(QRectF(-1.5, -3.5, 11.5, 7), 3.5, 3.5);
    p.restore();
}

void drawMinusCircle(QPainter& p)
{
    line(p);
    ring(p);
    p.drawLine(QPointF(7.5, 12), QPointF(16.5, 12));
}

void drawApp(QPainter& p)
{
    line(p);
    p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 4.5, 4.5);
    p.drawLine(QPointF(3.5, 8.5), QPointF(20.5, 8.5));
}

void drawOvalPortrait(QPainter& p)
{
    line(p);
    p.drawEllipse(QRectF(5.5, 2.5, 13, 19));
}

void drawArrowUpCircle(QPainter& p)
{
    line(p);
    ring(p);
    p.drawLine(QPointF(12, 16.5), QPointF(12, 7.5));
    p.drawLine(QPointF(8, 11), QPointF(12, 7));
    p.drawLine(QPointF(16, 11), QPointF(12, 7));
}

void drawGlobe(QPainter& p)
{
    line(p, 1.8);
    ring(p);
    // Two land masses, filled, clipped to the globe.
    QPainterPath globe;
    globe.addEllipse(QPointF(12, 12), 9.5, 9.5);
    p.save();
    p.setClipPath(globe);
    filled(p);
    QPainterPath land;
    land.moveTo(6, 5.5);
    land.cubicTo(9, 4, 13.5, 5, 14, 7.5);
    land.cubicTo(14.5, 10, 11, 10, 10.5, 12.5);
    land.cubicTo(10, 14.5, 7, 14, 5.5, 12);
    land.cubicTo(4, 10, 4.5, 7, 6, 5.5);
    p.drawPath(land);
    QPainterPath south;
    south.moveTo(14, 14.5);
    south.cubicTo(16.5, 13.5, 19, 14.5, 18.5, 16.5);
    south.cubicTo(18, 18.5, 15.5, 19, 14, 18);
    south.cubicTo(12.8, 17, 12.8, 15.2, 14, 14.5);
    p.drawPath(south);
    p.restore();
}

void drawBookClosed(QPainter& p)
{
    line(p);
    p.drawRoundedRect(QRectF(4.5, 2.5, 15, 19), 2, 2);
    p.drawLine(QPointF(8, 2.5), QPointF(8, 21.5));
    p.drawLine(QPointF(11, 7), QPointF(16, 7));
}

void drawChartUp(QPainter& p)
{
    line(p);
    p.drawLine(QPointF(3, 3), QPointF(3, 21));
    p.drawLine(QPointF(3, 21), QPointF(21, 21));
    p.drawPath(through({{6, 17}, {10.5, 12}, {14, 14.5}, {20, 6.5}}));
    p.drawLine(QPointF(20, 6.5), QPointF(16, 6.5));
    p.drawLine(QPointF(20, 6.5), QPointF(20, 10.5));
}

void drawClock(QPainter& p)
{
    line(p);
    ring(p);
    p.drawLine(QPointF(12, 12), QPointF(12, 6.5));
    p.drawLine(QPointF(12, 12), QPointF(15.5, 14));
}

void drawPauseCircle(QPainter& p)
{
    line(p);
    ring(p);
    p.drawLine(QPointF(9.7, 8), QPointF(9.7, 16));
    p.drawLine(QPointF(14.3, 8), QPointF(14.3, 16));
}

void drawBoltCircle(QPainter& p)
{
    line(p);
    ring(p);
    filled(p);
    p.drawPath(through({{13, 5.5}, {8, 13}, {11.5, 13}, {10.8, 18.5}, {16, 11}, {12.4, 11}}, true));
}

void drawPeople(QPainter& p)
{
    line(p, 1.8);
    p.drawEllipse(QPointF(9, 8), 3.4, 3.4);
    p.drawArc(QRectF(2.5, 13.5, 13, 13), 0, 180 * 16);
    p.drawEllipse(QPointF(16.5, 7), 2.8, 2.8);
    QPainterPath back;
    back.moveTo(17, 12.3);
    back.cubicTo(20, 12.3, 22, 14.5, 22, 18.5);
    back.lineTo(17.5, 18.5);
    p.drawPath(back);
}

void drawCase(QPainter& p)
{
    line(p);
    p.drawRoundedRect(QRectF(2.5, 7, 19, 13.5), 2.5, 2.5);
    p.drawRoundedRect(QRectF(8.5, 3.5, 7, 3.5), 1.2, 1.2);
    p.drawLine(QPointF(12, 10.5), QPointF(12, 17));
    p.drawLine(QPointF(8.75, 13.75), QPointF(15.25, 13.75));
}

void drawMasks(QPainter& p)
{
    line(p, 1.7);
    QPainterPath back;
    back.moveTo(9, 3);
    back.lineTo(21.5, 3);
    back.lineTo(21.5, 10);
    back.cubicTo(21.5, 14.5, 18.5, 17, 15.5, 17);
    p.drawPath(back);
    p.drawArc(QRectF(15.5, 11, 4, 3), 0, 180 * 16);
    p.drawLine(QPointF(15, 7), QPointF(17, 7));
    p.drawLine(QPointF(19, 7), QPointF(20, 7));
    QPainterPath front;
    front.moveTo(2.5, 8);
    front.lineTo(14.5, 8);
    front.lineTo(14.5, 14.5);
    front.cubicTo(14.5, 19, 11.5, 21.5, 8.5, 21.5);
    front.cubicTo(5.5, 21.5, 2.5, 19, 2.5, 14.5);
    front.closeSubpath();
    p.drawPath(front);
    p.drawLine(QPointF(5, 12), QPointF(7, 12));
    p.drawLine(QPointF(10, 12), QPointF(12, 12));
    p.drawArc(QRectF(6, 15, 5, 3.5), 0, 180 * 16);
}

void drawLeaf(QPainter& p)
{
    line(p);
    QPainterPath leaf;
    leaf.moveTo(4, 20);
    leaf.cubicTo(3, 10, 9, 4, 20.5, 3.5);
    leaf.cubicTo(20.5, 15, 14, 21, 4, 20);
    leaf.closeSubpath();
    p.drawPath(leaf);
    p.drawLine(QPointF(4, 20), QPointF(14, 10));
}

void drawSparkle(QPainter& p)
{
    filled(p);
    p.drawPath(starPath(12, 12, 10));
}

void drawCircle(QPainter& p)
{
    line(p, 1.8);
    ring(p);
}

void drawArrowRight(QPainter& p)
{
    line(p);
    p.drawLine(QPointF(3.5, 12), QPointF(20, 12));
    p.drawLine(QPointF(14, 6), QPointF(20, 12));
    p.drawLine(QPointF(14, 18), QPointF(20, 12));
}

void drawChevronDown(QPainter& p)
{
    line(p, 2.4);
    p.drawPath(through({{4.5, 9}, {12, 16}, {19.5, 9}}));
}

struct Entry {
    Draw draw;
    // Symbolic icons of the same meaning that desktops' icon themes carry.
    QStringList theme;
};

const QHash<QString, Entry>& table()
{
    static const QHash<QString, Entry> symbols = {
        {QStringLiteral("macwindow.on.rectangle"), {drawWindows, {}}},
        {QStringLiteral("figure.walk"), {drawWalk, {}}},
        {QStringLiteral("trash"), {drawTrash, {QStringLiteral("user-trash-symbolic")}}},
        {QStringLiteral("heart"), {drawHeart, {}}},
        {QStringLiteral("laptopcomputer"), {drawLaptop, {QStringLiteral("computer-symbolic")}}},
        {QStringLiteral("bell.badge"), {drawBell, {}}},
        {QStringLiteral("circle.circle"), {drawBall, {}}},
        {QStringLiteral("slider.horizontal.3"), {drawSliders, {}}},
        {QStringLiteral("sparkles"), {drawSparkles, {}}},
        {QStringLiteral("bolt.fill"), {drawBoltFill, {}}},
        {QStringLiteral("bolt"), {drawBolt, {}}},
        {QStringLiteral("moon.stars.fill"), {drawMoonStars, {QStringLiteral("weather-clear-night-symbolic")}}},
        {QStringLiteral("lock"), {drawLock, {QStringLiteral("changes-prevent-symbolic")}}},
        {QStringLiteral("circle.grid.3x3.fill"), {drawGrid, {}}},
        {QStringLiteral("checkmark.circle.fill"), {drawCheckFill, {}}},
        {QStringLiteral("gearshape"), {drawGear, {QStringLiteral("emblem-system-symbolic")}}},
        {QStringLiteral("questionmark"), {drawQuestion, {}}},
        {QStringLiteral("chevron.right"), {drawChevron, {QStringLiteral("go-next-symbolic")}}},
        {QStringLiteral("film.stack"), {drawFilm, {}}},
        {QStringLiteral("book"), {drawBook, {}}},
        {QStringLiteral("brain"), {drawBrain, {}}},
        {QStringLiteral("battery.100.bolt"), {drawBattery, {QStringLiteral("battery-full-charging-symbolic")}}},
        {QStringLiteral("wind"), {drawWind, {QStringLiteral("weather-windy-symbolic")}}},
        {QStringLiteral("circle.dotted.circle"), {drawDottedCircle, {}}},
        {QStringLiteral("link"), {drawLink, {QStringLiteral("insert-link-symbolic")}}},
        {QStringLiteral("minus.circle"), {drawMinusCircle, {}}},
        {QStringLiteral("app"), {drawApp, {}}},
        {QStringLiteral("oval.portrait"), {drawOvalPortrait, {}}},
        {QStringLiteral("arrow.up.circle"), {drawArrowUpCircle, {}}},
        {QStringLiteral("globe.asia.australia"), {drawGlobe, {}}},
        {QStringLiteral("book.closed"), {drawBookClosed, {}}},
        {QStringLiteral("chart.line.uptrend.xyaxis"), {drawChartUp, {}}},
        {QStringLiteral("clock"), {drawClock, {}}},
        {QStringLiteral("pause.circle"), {drawPauseCircle, {}}},
        {QStringLiteral("bolt.circle"), {drawBoltCircle, {}}},
        {QStringLiteral("person.2"), {drawPeople, {}}},
        {QStringLiteral("cross.case"), {drawCase, {}}},
        {QStringLiteral("theatermasks"), {drawMasks, {}}},
        {QStringLiteral("leaf"), {drawLeaf, {}}},
        {QStringLiteral("sparkle"), {drawSparkle, {}}},
        {QStringLiteral("circle"), {drawCircle, {}}},
        {QStringLiteral("arrow.right"), {drawArrowRight, {}}},
        {QStringLiteral("chevron.down"), {drawChevronDown, {QStringLiteral("go-down-symbolic")}}},
    };
    return symbols;
}

// A theme's icon in one colour: its shape kept, its colours replaced.
QPixmap tinted(const QIcon& icon, int size, const QColor& colour, qreal dpr)
{
    QPixmap pixmap = icon.pixmap(QSize(size, size), dpr);
    if (pixmap.isNull())
        return {};
    QPainter p(&pixmap);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pixmap.rect(), colour);
    return pixmap;
}

} // namespace

bool drawsSymbol(const QString& name) { return table().contains(name); }

QPixmap symbolPixmap(const QString& name, int size, const QColor& colour, qreal dpr)
{
    const auto found = table().constFind(name);
    if (found == table().constEnd() || size <= 0)
        return {};
    for (const QString& themed : found->theme) {
        if (!QIcon::hasThemeIcon(themed))
            continue;
        QPixmap pixmap = tinted(QIcon::fromTheme(themed), size, colour, dpr);
        if (!pixmap.isNull())
            return pixmap;
    }
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    p.setBrush(colour);
    p.setPen(QPen(colour));
    p.setBackground(Qt::transparent);
    found->draw(p);
    return pixmap;
}

SymbolView::SymbolView(const QString& name, int size, Tint tint, QWidget* parent)
    : QWidget(parent), m_name(name), m_size(size), m_tint(std::move(tint))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setBoxWidth(int width)
{
    m_boxWidth = width;
    updateGeometry();
}

void SymbolView::setName(const QString& name)
{
    m_name = name;
    update();
}

void SymbolView::setTint(Tint tint)
{
    m_tint = std::move(tint);
    update();
}

SymbolView::Tint SymbolView::textTint()
{
    return [](const QPalette& p) { return p.color(QPalette::WindowText); };
}

SymbolView::Tint SymbolView::secondaryTint()
{
    return [](const QPalette& p) { return secondaryText(p); };
}

SymbolView::Tint SymbolView::tertiaryTint()
{
    return [](const QPalette& p) { return kb::textTint(p, 0.32); };
}

SymbolView::Tint SymbolView::accentTint()
{
    return [](const QPalette& p) { return accent(p); };
}

QSize SymbolView::sizeHint() const { return {std::max(m_size, m_boxWidth), m_size}; }

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor colour = m_tint ? m_tint(palette()) : palette().color(QPalette::WindowText);
    const QPixmap pixmap = symbolPixmap(m_name, m_size, colour, devicePixelRatioF());
    p.drawPixmap((width() - m_size) / 2, (height() - m_size) / 2, pixmap);
}

} // namespace kb
