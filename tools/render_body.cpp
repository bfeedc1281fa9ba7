// Renders a creature body walking, jumping, speaking with a caption, showing hearts and sparks,
// dizzy and munching into a handful of PNG frames for review. The frames go to body-frames/ beside this
// program (in the build folder), or to the folder given as the first argument.
// The creature is the compiled-in zapkit; a placeholder strip drawn here from palette rows stands
// in when the art is missing.
#include "PictureFolder.h"
#include "mind/Face.h"
#include "mind/Sheets.h"
#include "platform/core/VirtualLoop.h"
#include "platform/layer/Renderer.h"
#include "platform/layer/Transaction.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

using namespace kb;

namespace {

// A round yellow critter with pointed ears, 16 x 13 art pixels, with two stepping poses.
const std::vector<QString> kBody = {
    "...kk......kk...", "..kyyk....kyyk..", "..kyyykkkkyyyk..", ".kyyyyyyyyyyyyk.", ".kyyyykyyyykyyk.",
    ".kyyyykyyyykyyk.", ".krryyyyyyyyrrk.", ".kyyyyykkyyyyyk.", ".kyyyyyyyyyyyyk.", "..kyyyyyyyyyyk..",
    "...kkkkkkkkkk...",
};
const std::vector<QString> kFeetApart = {"..kyk......kyk..", "..kk........kk.."};
const std::vector<QString> kFeetTogether = {"....kyk..kyk....", "....kk....kk...."};

// One 32 x 40 frame: the critter at the bottom, raised by `lift` pixels.
QImage critterFrame(const std::vector<QString>& feet, int lift)
{
    std::vector<QString> rows = kBody;
    rows.insert(rows.end(), feet.begin(), feet.end());
    const QImage figure = Pixels::image(rows);
    QImage frame(32, 40, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.drawImage(8, 40 - figure.height() - lift, figure);
    return frame;
}

Anim placeholderStrip(int frames)
{
    QImage row(32 * frames, 40, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::transparent);
    QPainter painter(&row);
    for (int i = 0; i < frames; ++i)
        painter.drawImage(32 * i, 0, critterFrame(i % 2 ? kFeetTogether : kFeetApart, i % 2));
    painter.end();
    return Anim(row, std::vector<int>(frames, 8));
}

QImage facePortrait()
{
    return Pixels::scaled(Pixels::image(kBody), 2).copy(-4, -9, 40, 40);
}

std::shared_ptr<Layer> box(Rect frame)
{
    auto layer = Layer::make();
    layer->setFrame(frame);
    layer->setBackgroundColor(Color::rgb(0.55, 0.6, 0.7));
    layer->setBorderColor(Color::rgb(0.3, 0.33, 0.4));
    layer->setBorderWidth(2);
    layer->setCornerRadius(4);
    return layer;
}

} // namespace

int main(int argc, char** argv)
{
    tools::drawOffscreen();
    QGuiApplication app(argc, argv);
    std::optional<tools::PictureFolder> folder = tools::PictureFolder::open(argc, argv, "render_body", "body-frames");
    if (!folder)
        return 1;

    VirtualLoop loop;
    Random random(11);
    const Size stage {520, 340};
    auto root = Layer::make();
    Pet pet(3, random);
    {
        Transaction tx;
        tx.setDisableActions(true);
        root->setFrame({0, 0, stage.width, stage.height});
        root->setBackgroundColor(Color::rgb(0.83, 0.9, 0.86));
        root->addSublayer(box({300, 0, 120, 80}));
        root->addSublayer(pet.node);
    }
    pet.ground = {{{0, 520}, 0, true}, {{300, 420}, 80, false}};
    pet.walkArea = {20, 500};
    pet.drag({70, 0});

    const Sheets& art = Sheets::load(QStringLiteral("zapkit"));
    const bool hasArt = !art.walk.frames.empty() && !art.hop.frames.empty();
    const Anim walk = hasArt ? art.walk : placeholderStrip(4);
    const Anim hop = hasArt ? art.hop : placeholderStrip(2);
    const Anim leap = hasArt && !art.leap.frames.empty() ? art.leap : hop;
    QImage face = faceImage(QStringLiteral("zapkit"), Face::happy);
    if (face.isNull())
        face = facePortrait();
    auto shoot = [&](const char* name) {
        folder->save(Renderer::renderToImage(*root, {0, 0, stage.width, stage.height}, 1), QString::fromLatin1(name));
    };

    pet.walk(250, walk, 90, 1, [] {});
    loop.advance(0.6);
    shoot("1-walk");
    loop.advance(0.55);
    shoot("2-walk");
    loop.advance(1.5);

    pet.jump({340, 80}, hop, leap, [] {});
    loop.advance(0.225);
    shoot("3-hop-peak");
    loop.advance(1);

    pet.showFace(face, QStringLiteral("Ooh, a file! r\u00e9sum\u00e9 <final>.pdf \U0001F4C4"),
        QStringLiteral("Zib"), Pixels::file(), 3);
    loop.advance(0.35);
    shoot("4-speak-typing");
    loop.advance(1.2);
    shoot("5-speak");
    loop.advance(4);

    pet.hearts();
    loop.advance(0.9);
    shoot("6-hearts");
    loop.advance(3);

    pet.sparks(1, 30);
    loop.advance(0.5);
    shoot("7-sparks");
    loop.advance(3);

    pet.jump({120, 0}, hop, leap, [] {});
    pet.sparks(0.5, 20);
    loop.advance(0.3);
    shoot("8-jump-down");
    loop.advance(3);

    pet.dizzy(1.8);
    auto food = pet.holdFood(Pixels::azurelBerry(), 3, 1.8, 12);
    pet.munch(food, Pixels::azurelBerry(), 1.8, 0.4);
    loop.advance(0.5);
    shoot("9-dizzy-munch");
    loop.advance(3);
    food->removeFromSuperlayer();

    std::printf("render_body: %d frames in %s\n", folder->written(), qPrintable(folder->path()));
    return folder->written() == 9 ? 0 : 1;
}
