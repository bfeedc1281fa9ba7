#include "stage/Pet.h"

#include "platform/core/Loop.h"
#include "platform/layer/Transaction.h"
#include "stage/Bubble.h"

#include <QFontDatabase>

namespace kb {

namespace {

QFont captionFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    return font;
}

Color rgb(const QColor& c)
{
    return Color::fromQColor(c);
}

} // namespace

QColor Pet::panelBlue()
{
    return QColor::fromRgbF(0.29f, 0.58f, 0.97f, 1);
}

QColor Pet::panelNavy()
{
    return QColor::fromRgbF(0.05f, 0.08f, 0.2f, 0.94f);
}

QColor Pet::speakerCyan()
{
    return QColor::fromRgbF(0.3f, 0.85f, 1, 1);
}

void Pet::showFace(const QImage& face, const std::optional<QString>& caption,
    const std::optional<QString>& speaker, const std::optional<QImage>& thoughtIcon, double duration)
{
    const int turn = ++bubbleTurn;
    const double side = face.width() * 1.5;
    const auto shown = showDialog(caption, speaker, turn);
    const Point centre = portraitCentre(side, shown ? std::optional<Rect>(shown->first) : std::nullopt, scale);
    {
        Transaction tx;
        tx.setDisableActions(true);
        bubble->setContents(face);
        bubble->setMagnificationFilter(Filter::nearest);
        bubble->setBounds({0, 0, side, side});
        bubble->setPosition(centre);
        bubble->setCornerRadius(5);
        bubble->setMasksToBounds(true);
        bubble->setBorderWidth(2.5);
        bubble->setBorderColor(rgb(panelBlue()));
        bubbleLine->setFrame(Rect(0, 0, side, side).insetBy(3, 3));
        bubbleLine->setCornerRadius(3);
        bubbleLine->setBorderWidth(1);
        bubbleLine->setBorderColor(Color::white(1, 0.9));
        bubble->setOpacity(1);
    }
    showThought(thoughtIcon, thoughtCentre(centre, side));

    SpringAnimation pop("transform.scale", 0.3, 1.0);
    pop.damping = 11;
    bubble->addAnimation(pop, "pop");

    const double typing = shown ? shown->second : 0;
    Loop::main().after(duration + typing, m_life.guard([this, turn] {
        if (bubbleTurn != turn)
            return;
        // Outside a disabling scope: the three fade out.
        bubble->setOpacity(0);
        thought->setOpacity(0);
        dialog->setOpacity(0);
    }));
}

void Pet::setCaptionText(const QString& prefix, const QString& whole, int length)
{
    const QFont font = captionFont();
    const int named = int(prefix.size());
    std::vector<TextRun> runs;
    if (named > 0)
        runs.push_back({whole.left(std::min(length, named)), font, rgb(speakerCyan())});
    if (length > named)
        runs.push_back({whole.mid(named, length - named), font, Color::white()});
    Transaction tx;
    tx.setDisableActions(true);
    caption->setRuns(std::move(runs));
}

std::optional<std::pair<Rect, double>> Pet::showDialog(
    const std::optional<QString>& text, const std::optional<QString>& speaker, int turn)
{
    Transaction tx;
    tx.setDisableActions(true);
    if (!text) {
        dialog->setOpacity(0);
        return std::nullopt;
    }

    const QFont font = captionFont();
    const QString prefix = speaker ? *speaker + QStringLiteral(": ") : QString();
    const QString whole = prefix + *text;
    std::vector<TextRun> runs;
    if (!prefix.isEmpty())
        runs.push_back({prefix, font, rgb(speakerCyan())});
    runs.push_back({*text, font, Color::white()});
    const DialogLayout layout = dialogLayout(TextLayer::measure(runs, {kCaptionMaxWidth, kCaptionMaxHeight}), scale);

    dialog->setFrame(layout.box);
    dialog->setBackgroundColor(rgb(panelNavy()));
    dialog->setCornerRadius(7);
    dialog->setBorderWidth(2.5);
    dialog->setBorderColor(rgb(panelBlue()));

    dialogLine->setFrame(layout.line);
    dialogLine->setCornerRadius(4);
    dialogLine->setBorderWidth(1);
    dialogLine->setBorderColor(Color::white(1, 0.85));

    caption->setWrapped(true);
    caption->setAlignment(TextAlignment::left);
    caption->setFrame(layout.caption);
    caption->setRuns({});

    QFont arrowFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    arrowFont.setPixelSize(7);
    dialogArrow->setFont(arrowFont);
    dialogArrow->setForegroundColor(Color::white());
    dialogArrow->setAlignment(TextAlignment::center);
    dialogArrow->setText(QString(QChar(0x25BC)));
    dialogArrow->setFrame(layout.arrow);
    BasicAnimation blink("opacity", 1.0, 0.15, 0.5);
    blink.autoreverses = true;
    blink.repeatCount = kForever;
    dialogArrow->addAnimation(blink, "blink");

    dialog->setOpacity(1);

    const auto steps = typingSteps(whole, int(prefix.size()));
    for (const TypingStep& step : steps) {
        Loop::main().after(step.at, m_life.guard([this, turn, prefix, whole, length = step.length] {
            if (bubbleTurn == turn)
                setCaptionText(prefix, whole, length);
        }));
    }
    return std::pair {layout.box, steps.back().at};
}

void Pet::showThought(const std::optional<QImage>& image, Point at)
{
    Transaction tx;
    tx.setDisableActions(true);
    thought->setSublayers({});
    if (!image) {
        thought->setOpacity(0);
        return;
    }
    thought->setBounds({0, 0, 30, 30});
    thought->setCornerRadius(15);
    thought->setBackgroundColor(Color::white());
    thought->setBorderWidth(1.5);
    thought->setBorderColor(Color::white(0.1, 1));
    thought->setPosition(at);

    const int k = thoughtIconFactor(*image);
    auto icon = Layer::make();
    icon->setContents(*image);
    icon->setMagnificationFilter(Filter::nearest);
    icon->setBounds({0, 0, double(k * image->width()), double(k * image->height())});
    icon->setPosition({15, 15});
    thought->addSublayer(icon);
    thought->setOpacity(1);
}

} // namespace kb
