#include "ui/settings/Palette.h"

#include "platform/services/Appearance.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace kb {

namespace {

struct Colours {
    QColor window, text, base, alternate, button, highlight, mid, shadow;
};

QPalette make(const Colours& c)
{
    QPalette p;
    auto both = [&p](QPalette::ColorRole role, const QColor& colour) {
        p.setColor(QPalette::Active, role, colour);
        p.setColor(QPalette::Inactive, role, colour);
    };
    auto faded = [](QColor colour, double alpha) {
        colour.setAlphaF(float(alpha));
        return colour;
    };
    both(QPalette::Window, c.window);
    both(QPalette::WindowText, c.text);
    both(QPalette::Base, c.base);
    both(QPalette::AlternateBase, c.alternate);
    both(QPalette::Text, c.text);
    both(QPalette::Button, c.button);
    both(QPalette::ButtonText, c.text);
    both(QPalette::BrightText, Qt::white);
    both(QPalette::Highlight, c.highlight);
    both(QPalette::HighlightedText, Qt::white);
    both(QPalette::PlaceholderText, faded(c.text, 0.58));
    both(QPalette::ToolTipBase, c.base);
    both(QPalette::ToolTipText, c.text);
    both(QPalette::Link, c.highlight);
    both(QPalette::Light, c.button.lighter(115));
    both(QPalette::Midlight, c.button);
    both(QPalette::Mid, c.mid);
    both(QPalette::Dark, c.mid.darker(130));
    both(QPalette::Shadow, c.shadow);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
             QPalette::Highlight, QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark,
             QPalette::Shadow, QPalette::ToolTipBase})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
             QPalette::PlaceholderText, QPalette::HighlightedText, QPalette::ToolTipText, QPalette::Link})
        p.setColor(QPalette::Disabled, role, faded(c.text, 0.32));
    return p;
}

} // namespace

QPalette lightPalette()
{
    return make({QColor(0xf1, 0xf1, 0xf3), QColor(0x1d, 0x1d, 0x1f), QColor(0xff, 0xff, 0xff),
        QColor(0xf7, 0xf7, 0xf9), QColor(0xfb, 0xfb, 0xfc), QColor(0x2a, 0x6c, 0xdf), QColor(0xc4, 0xc4, 0xca),
        QColor(0x90, 0x90, 0x98)});
}

QPalette darkPalette()
{
    return make({QColor(0x1e, 0x1e, 0x21), QColor(0xec, 0xec, 0xf0), QColor(0x2a, 0x2a, 0x2e),
        QColor(0x31, 0x31, 0x36), QColor(0x3a, 0x3a, 0x40), QColor(0x4a, 0x8b, 0xff), QColor(0x4a, 0x4a, 0x52),
        QColor(0x00, 0x00, 0x00)});
}

void followAppearance(QWidget* window)
{
    auto apply = [target = QPointer<QWidget>(window)] {
        if (target)
            target->setPalette(Appearance::shared().dark() ? darkPalette() : lightPalette());
    };
    apply();
    // The subscription ends with the window.
    auto token = std::make_shared<Notifier::Token>(Appearance::shared().changed.subscribe(apply));
    QObject::connect(window, &QObject::destroyed, window, [token]() mutable { token->reset(); });
}

QColor textTint(const QPalette& palette, double alpha)
{
    QColor c = palette.color(QPalette::WindowText);
    c.setAlphaF(float(alpha));
    return c;
}

QColor accent(const QPalette& palette) { return palette.color(QPalette::Active, QPalette::Highlight); }

QColor secondaryText(const QPalette& palette) { return palette.color(QPalette::PlaceholderText); }

bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

QColor pink(const QPalette& palette) { return isDark(palette) ? QColor(0xff, 0x6f, 0xa8) : QColor(0xea, 0x4c, 0x8f); }

QColor orange(const QPalette& palette) { return isDark(palette) ? QColor(0xff, 0xa4, 0x3a) : QColor(0xf0, 0x8a, 0x1c); }

QColor yellow(const QPalette& palette) { return isDark(palette) ? QColor(0xff, 0xd6, 0x3a) : QColor(0xf2, 0xbd, 0x0c); }

QColor green(const QPalette& palette) { return isDark(palette) ? QColor(0x4c, 0xd9, 0x64) : QColor(0x2f, 0xa8, 0x4a); }

} // namespace kb
