#pragma once
// The small pixel art that is not a sprite sheet: items, the egg and its pieces, the ball and its
// halves, thought icons, particles, projectiles and marks. Every picture is drawn from text rows
// (one character per art pixel, a palette letter or transparent), built once on first use and
// shared afterwards. Images are ARGB32 premultiplied, one image pixel per art pixel.
#include <QImage>
#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace kb::Pixels {

// Builds a picture from rows (top row first). The width is the first row's length; shorter rows
// leave the rest transparent, longer ones are cut. Characters outside the palette are transparent.
QImage image(const std::vector<QString>& rows);
// Enlarges a picture by a whole factor; every pixel becomes a factor x factor block.
QImage scaled(const QImage& image, int factor);
// The palette colour of a letter as 0xRRGGBB, or -1 when the letter is not in the palette.
int paletteColour(QChar letter);

const QImage& heart();
const QImage& azurelBerry();
const QImage& pinkumBerry();
const QImage& scarloBerry();
const QImage& nodlingBerry();
const QImage& mintleBerry();
const QImage& frostpipBerry();
const QImage& thunderStone();
const QImage& linkingCord();
const QImage& shadowBall();
const QImage& saliva();
const QImage& drip();
const QImage& handprint();
const QImage& egg();
// The egg with a short crack, and with a crack running almost across the shell.
const std::array<QImage, 2>& eggCracked();
const QImage& eggTop();
const QImage& eggBottom();
const QImage& eggInSlot();
const QImage& eggPortrait();
const QImage& question();
const QImage& exclaim();
const QImage& zzz();
const QImage& note();
const QImage& file();
const QImage& sparkle();
const QImage& bolt();
const QImage& zorbball();
const QImage& zorbballTop();
const QImage& zorbballBottom();

} // namespace kb::Pixels
