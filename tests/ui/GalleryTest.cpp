// The animation gallery: a preview's passes per direction, its scale and where it stands, the
// directions played in turn and round again on the loop, strips that claim no frames or no time,
// and the cards with their Play buttons and the trick switches bound to "move.<name>".
#include "SettingsFixture.h"

#include "mind/StoreKeys.h"
#include "ui/settings/AnimPreview.h"
#include "ui/settings/Gallery.h"
#include "ui/settings/MoveToggle.h"
#include "ui/settings/Switch.h"
#include "ui/settings/ZorbletView.h"

#include <QPushButton>

#include <cmath>

namespace kb::test {
namespace {

// A strip of `frames` frames of w × h pixels in one colour, each shown `ticks` sixtieths of a
// second; the bottom `feet` rows are left clear, so the creature stands that far above the
// frame's lower edge.
Anim strip(int frames, int w, int h, int ticks, QColor colour = Qt::red, int feet = 0)
{
    QImage image(w * frames, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < h - feet; ++y)
            image.setPixel(x, y, colour.rgba());
    return Anim(image, std::vector<int>(size_t(frames), ticks));
}

class GalleryTest : public SettingsTest {
protected:
    PetControls controls()
    {
        PetControls c = pet.controls();
        c.animations = [this] { return anims; };
        c.directions = [this](const QString& name) {
            for (const auto& [named, anim] : anims)
                if (named == name)
                    return std::vector<Anim> {anim, anim};
            return std::vector<Anim>();
        };
        c.playful = [] { return QStringList {QStringLiteral("Tumble"), QStringLiteral("Double")}; };
        c.perform = [this](const QString& name) { performed << name; };
        return c;
    }

    // The gallery of the companion in an open window, on its tab.
    Gallery* open()
    {
        store.set(StoreKeys::settingsTab, 1);
        SettingsWindow::show({controls()});
        SettingsView* view = SettingsWindow::window();
        view->select(Page::zorblet(QStringLiteral("pet")));
        settle();
        auto* page = firstOf<ZorbletView>(view->detail());
        return page ? page->gallery() : nullptr;
    }

    std::vector<std::pair<QString, Anim>> anims {{QStringLiteral("Idle"), strip(2, 10, 40, 6)},
        {QStringLiteral("Tumble"), strip(3, 10, 40, 4)}, {QStringLiteral("Walk"), strip(4, 10, 40, 5)},
        {QStringLiteral("Double"), strip(1, 10, 40, 60)}};
    QStringList performed;
};

TEST_F(GalleryTest, EachDirectionPlaysForAtLeastOnePointTwoSeconds)
{
    struct Case {
        double duration;
        int passes;
    };
    for (const Case& c : {Case {0.4, 3}, Case {0.5, 3}, Case {0.3, 4}, Case {1.2, 1}, Case {2, 1}, Case {0.05, 24},
             Case {0.01, 24}, Case {0, 24}, Case {-1, 24}, Case {NAN, 24}, Case {INFINITY, 1}})
        EXPECT_EQ(AnimPreview::passes(c.duration), c.passes) << c.duration;

    // A strip of three frames of 8 ticks (0.4 s a pass) and one of a single 2 s frame.
    AnimPreview preview({strip(3, 10, 40, 8), strip(1, 10, 40, 120)});
    const std::vector<AnimPreview::Value>& values = preview.values();
    ASSERT_EQ(values.size(), 3u * 3 + 1);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(values[i].strip, 0u);
        EXPECT_EQ(values[i].frame, preview.strips()[0].frames[i % 3]);
    }
    EXPECT_EQ(values[9].strip, 1u);
    // Every value shows as long as one of the first strip's frames.
    EXPECT_DOUBLE_EQ(preview.step(), 8 / Anim::ticksPerSecond);
}

TEST_F(GalleryTest, APreviewIsScaledToFitAndStandsOnTheFeetOfItsAnchorStrip)
{
    EXPECT_DOUBLE_EQ(AnimPreview::scale(40), 2);
    EXPECT_DOUBLE_EQ(AnimPreview::scale(80), 1.375);
    EXPECT_DOUBLE_EQ(AnimPreview::scale(110), 1);
    struct Case {
        size_t count, anchor;
    };
    for (const Case& c : {Case {1, 0}, Case {2, 1}, Case {3, 2}, Case {8, 2}})
        EXPECT_EQ(AnimPreview::anchorStrip(c.count), c.anchor) << c.count;

    // 40 px high at scale 2 is 80 points; the third strip stands 10 px above its frame's bottom,
    // so 20 points of the frame lie below the feet, which are 22 points above the box's bottom.
    AnimPreview preview({strip(1, 20, 40, 6), strip(1, 20, 40, 6, Qt::green, 4), strip(1, 20, 40, 6, Qt::blue, 10),
        strip(1, 20, 40, 6, Qt::white, 2)});
    const QRectF target = preview.target();
    EXPECT_DOUBLE_EQ(target.width(), 40);
    EXPECT_DOUBLE_EQ(target.height(), 80);
    EXPECT_DOUBLE_EQ(target.center().x(), AnimPreview::feetX);
    EXPECT_DOUBLE_EQ(target.bottom(), AnimPreview::boxHeight - AnimPreview::feetY + 20);

    // Drawn without smoothing: every art pixel a sharp 2 × 2 block of its own colour.
    Anim stripes = strip(1, 20, 40, 6);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 40; ++y)
            stripes.image.setPixel(x, y, (x % 2 ? QColor(Qt::blue) : QColor(Qt::red)).rgba());
    AnimPreview sharp({stripes});
    const QImage shot = sharp.grab().toImage();
    const QRect drawn = sharp.target().toRect();
    for (int x = drawn.left(); x <= drawn.right(); ++x) {
        const QColor colour(shot.pixel(x, drawn.center().y()));
        EXPECT_EQ(colour, ((x - drawn.left()) / 2) % 2 ? QColor(Qt::blue) : QColor(Qt::red)) << x;
    }
}

TEST_F(GalleryTest, TheDirectionsPlayInTurnAndRoundAgain)
{
    std::vector<Anim> directions;
    for (int i = 0; i < 8; ++i)
        directions.push_back(strip(2, 10, 40, 15, QColor::fromHsv(i * 40, 255, 255)));
    AnimPreview preview(directions);
    // 0.5 s a pass: three passes of two frames for each of the eight directions.
    ASSERT_EQ(preview.values().size(), 8u * 3 * 2);
    preview.show();
    settle();
    ASSERT_TRUE(preview.ticking());

    std::vector<size_t> order;
    for (size_t i = 0; i < preview.values().size() + 6; ++i) {
        const size_t strip = preview.values()[preview.shown()].strip;
        if (order.empty() || order.back() != strip)
            order.push_back(strip);
        loop.advance(preview.step());
    }
    EXPECT_EQ(order, (std::vector<size_t> {0, 1, 2, 3, 4, 5, 6, 7, 0}));

    preview.hide();
    EXPECT_FALSE(preview.ticking());
    const size_t shown = preview.shown();
    loop.advance(5);
    EXPECT_EQ(preview.shown(), shown);
}

TEST_F(GalleryTest, StripsWithoutFramesOrTimeNeverStallTheLoop)
{
    Anim empty = strip(1, 10, 40, 6);
    empty.frames.clear();
    Anim timeless = strip(2, 10, 40, 6);
    timeless.duration = 0;

    // Nothing to show: an empty box and no timer at all.
    AnimPreview nothing({});
    AnimPreview hollow({empty, empty});
    for (AnimPreview* preview : {&nothing, &hollow}) {
        preview->show();
        settle();
        EXPECT_TRUE(preview->values().empty());
        EXPECT_FALSE(preview->ticking());
        EXPECT_FALSE(preview->grab().isNull());
    }

    // A strip without frames is passed over; one that claims no time steps a tick a frame.
    AnimPreview mixed({empty, timeless, strip(1, 10, 40, 6, Qt::blue)});
    ASSERT_EQ(mixed.strips().size(), 2u);
    EXPECT_GT(mixed.step(), 0);
    EXPECT_DOUBLE_EQ(mixed.step(), 1 / Anim::ticksPerSecond);
    EXPECT_EQ(mixed.values().front().strip, 0u);
    mixed.show();
    settle();
    ASSERT_TRUE(mixed.ticking());
    // The loop's next work lies a step ahead, and each step shows the next frame.
    EXPECT_DOUBLE_EQ(loop.nextDue(), mixed.step());
    const size_t before = mixed.shown();
    loop.advance(mixed.step());
    EXPECT_EQ(mixed.shown(), before + 1);
}

TEST_F(GalleryTest, EveryAnimationHasACardAndOnlyTricksASwitch)
{
    Gallery* gallery = open();
    ASSERT_NE(gallery, nullptr);
    QStringList names;
    for (const Gallery::Cell& cell : gallery->cells()) {
        names << cell.name;
        EXPECT_EQ(cell.toggle != nullptr, cell.name == QLatin1String("Tumble") || cell.name == QLatin1String("Double"))
            << cell.name.toStdString();
        EXPECT_EQ(cell.preview->strips().size(), 2u);
    }
    EXPECT_EQ(names, (QStringList {"Idle", "Tumble", "Walk", "Double"}));

    // Play asks the companion to perform that animation.
    gallery->cells()[2].play->click();
    EXPECT_EQ(performed, QStringList {QStringLiteral("Walk")});

    // A card without a switch is as tall as one with it.
    settle();
    EXPECT_EQ(gallery->cells()[0].card->height(), gallery->cells()[1].card->height());
}

TEST_F(GalleryTest, ATricksSwitchIsOnUntilSwitchedOffAndWritesItsKey)
{
    Gallery* gallery = open();
    MoveToggle* tumble = gallery->cells()[1].toggle;
    ASSERT_NE(tumble, nullptr);
    EXPECT_EQ(tumble->key(), QStringLiteral("move.Tumble"));
    EXPECT_TRUE(tumble->control()->isChecked());
    EXPECT_FALSE(store.contains(QStringLiteral("move.Tumble")));

    tumble->control()->click();
    EXPECT_EQ(store.boolean(QStringLiteral("move.Tumble")), std::optional(false));
    tumble->control()->click();
    EXPECT_EQ(store.boolean(QStringLiteral("move.Tumble")), std::optional(true));

    // Changed elsewhere, it follows; a value of another type reads as on.
    store.set(QStringLiteral("move.Double"), false);
    settle();
    EXPECT_FALSE(gallery->cells()[3].toggle->control()->isChecked());
    store.set(QStringLiteral("move.Double"), QStringLiteral("off"));
    settle();
    EXPECT_TRUE(gallery->cells()[3].toggle->control()->isChecked());
}

TEST_F(GalleryTest, TheCardsFollowTheLookEachTimeTheTabShows)
{
    Gallery* gallery = open();
    ASSERT_EQ(gallery->cells().size(), 4u);
    anims.resize(2);
    auto* page = firstOf<ZorbletView>(SettingsWindow::window()->detail());
    page->setCurrentIndex(0);
    settle();
    page->setCurrentIndex(1);
    settle();
    EXPECT_EQ(gallery->cells().size(), 2u);
    // Previews that are off screen stop.
    page->setCurrentIndex(0);
    settle();
    for (const Gallery::Cell& cell : gallery->cells())
        EXPECT_FALSE(cell.preview->ticking());
}

} // namespace
} // namespace kb::test
