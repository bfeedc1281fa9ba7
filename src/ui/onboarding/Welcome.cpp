#include "ui/onboarding/Welcome.h"

#include "ui/onboarding/PointRow.h"
#include "ui/settings/KinbloomIcon.h"
#include "ui/settings/Label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kb {

Welcome::Welcome(QWidget* parent) : QWidget(parent)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(28);

    auto* hello = new QVBoxLayout;
    hello->setSpacing(14);
    auto* icon = new QLabel;
    icon->setPixmap(kinbloomIcon(128, devicePixelRatioF()));
    icon->setFixedSize(128, 128);
    hello->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new Label(QStringLiteral("Welcome to Kinbloom"), TextStyle::largeTitle);
    title->setStyle(TextStyle::largeTitle, QFont::Bold);
    title->setAlignment(Qt::AlignHCenter);
    hello->addWidget(title);
    auto* line = new Label(QStringLiteral("Zorblet that live on your desktop: they roam, play, nap, get hungry, grow "
                                          "and evolve, and help tidy your files."),
        TextStyle::title3, Tone::secondary);
    line->setAlignment(Qt::AlignHCenter);
    hello->addWidget(line);
    page->addLayout(hello);

    auto* points = new QVBoxLayout;
    points->setSpacing(12);
    points->addWidget(new PointRow(QStringLiteral("circle.circle"), QStringLiteral("The Zorb Ball in your panel"),
        QStringLiteral("Click it for your party: send a Zorblet out, call it back, see how it's doing, drag a berry "
                       "onto it. Right-click it for Settings and Quit.")));
    points->addWidget(new PointRow(QStringLiteral("slider.horizontal.3"), QStringLiteral("First, the house rules"),
        QStringLiteral("The next pages set up what every Zorblet may do: where it can go, deleting files, feelings, "
                       "and what it notices on your computer. Everything can be changed later in Settings › General.")));
    points->addWidget(new PointRow(QStringLiteral("sparkles"), QStringLiteral("Then, each Zorblet's own tricks"),
        QStringLiteral("What only one Zorblet does (Zapkit's Thunderbolt, Grimlet's pranks…) is explained on its own "
                       "page in Settings.")));
    page->addLayout(points);
}

} // namespace kb
