#include "ui/onboarding/OnboardingView.h"

#include "mind/StoreKeys.h"
#include "platform/store/Store.h"
#include "ui/onboarding/GroupPage.h"
#include "ui/onboarding/MeetParty.h"
#include "ui/onboarding/PageDots.h"
#include "ui/onboarding/PermissionRow.h"
#include "ui/onboarding/Welcome.h"
#include "ui/settings/AccentButton.h"
#include "ui/settings/BehindApps.h"
#include "ui/settings/BreakMinutes.h"
#include "ui/settings/Form.h"
#include "ui/settings/Palette.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kb {

namespace {

// A row that is not a section of its own yet.
FormSection* alone(QWidget* row)
{
    auto* section = new FormSection;
    section->addRow(row);
    return section;
}

QWidget* makePage(OnboardingStep step)
{
    using Group = Setting::Group;
    switch (step) {
    case OnboardingStep::welcome:
        return new Welcome;
    case OnboardingStep::where:
        return new GroupPage(Group::where, QStringLiteral("macwindow.on.rectangle"),
            QStringLiteral("Your Zorblet live on a see-through layer over your screen. You choose whether they walk "
                           "over your app windows or only on the desktop, and which apps they always stay behind."),
            new BehindApps,
            QStringLiteral("To tell when you're watching YouTube, Kinbloom reads the page address each browser shares "
                           "with your desktop; nothing asks you first. A browser that doesn't share it just means they "
                           "won't hide for YouTube in that browser."));
    case OnboardingStep::moving:
        return new GroupPage(Group::moving, QStringLiteral("figure.walk"),
            QStringLiteral("They walk along the bottom of the screen, hop onto the dock or panel, climb your desktop "
                           "files and come over to your cursor."),
            PermissionRow::finder());
    case OnboardingStep::deleting:
        return new GroupPage(Group::deleting, QStringLiteral("trash"),
            QStringLiteral("Select files in your file manager and press Super+Alt+Delete, or Alt-drop them onto a "
                           "Zorblet: the one out on your desktop deletes them with its own move, aimed at the file's "
                           "icon."),
            PermissionRow::accessibility());
    case OnboardingStep::care:
        return new GroupPage(Group::care, QStringLiteral("heart"),
            QStringLiteral("They have feelings, get hungry, and grow with real levels and friendship. Feed them berries "
                           "from the panel dial. Turn these off for a pet that's always cheerful and never asks for "
                           "anything."));
    case OnboardingStep::mac:
        return new GroupPage(Group::mac, QStringLiteral("laptopcomputer"),
            QStringLiteral("They notice what's going on around them: music playing, your camera turning on, the "
                           "battery, heat, Wi-Fi, and you stepping away."),
            alone(new BreakMinutes));
    case OnboardingStep::notifications:
        return new GroupPage(Group::notifications, QStringLiteral("bell.badge"),
            QStringLiteral("A notification when a Zorblet levels up, gets hungry, its ability activates, or is ready "
                           "to evolve (with Evolve and Not Now right in it)."),
            PermissionRow::notifications());
    case OnboardingStep::party:
        return new MeetParty;
    }
    return new QWidget;
}

} // namespace

std::optional<OnboardingStep> parseOnboardingStep(qint64 raw)
{
    if (raw < 0 || raw >= kOnboardingSteps)
        return std::nullopt;
    return OnboardingStep(raw);
}

OnboardingView::OnboardingView(std::function<void()> finish, QWidget* parent)
    : QWidget(parent)
    , m_finish(std::move(finish))
    , m_step(initialStep())
    , m_scroll(new QScrollArea)
    , m_back(new QPushButton(QStringLiteral("Back")))
    , m_primary(new AccentButton)
    , m_dots(new PageDots(kOnboardingSteps))
{
    setWindowTitle(QStringLiteral("Kinbloom"));
    setFixedSize(640, 600);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    setUpPageScrolling(m_scroll);
    column->addWidget(m_scroll, 1);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 16, 16, 16);
    bar->addWidget(m_back);
    bar->addStretch(1);
    bar->addWidget(m_dots, 0, Qt::AlignVCenter);
    bar->addStretch(1);
    bar->addWidget(m_primary);
    column->addLayout(bar);

    m_primary->setDefault(true);
    m_primary->setMinimumWidth(110);
    m_back->setMinimumWidth(80);
    connect(m_back, &QPushButton::clicked, this, [this] {
        if (m_step != Step::welcome)
            setStep(Step(int(m_step) - 1));
    });
    connect(m_primary, &QPushButton::clicked, this, [this] { primaryAction(); });
    showStep();
}

OnboardingStep OnboardingView::initialStep()
{
    return parseOnboardingStep(Store::shared().integer(StoreKeys::welcomePage).value_or(0)).value_or(Step::welcome);
}

void OnboardingView::setStep(Step step)
{
    if (step == m_step)
        return;
    m_step = step;
    showStep();
}

void OnboardingView::showStep()
{
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* inset = new QVBoxLayout(content);
    inset->setContentsMargins(40, 44, 40, 20);
    inset->setSpacing(18);
    m_page = makePage(m_step);
    inset->addWidget(m_page);
    inset->addStretch(1);
    // The old page goes with the scroll area's old content.
    m_scroll->setWidget(content);

    m_back->setVisible(m_step != Step::welcome);
    m_primary->setText(m_step == Step::party   ? QStringLiteral("Open My Party")
            : m_step == Step::welcome          ? QStringLiteral("Get Started")
                                               : QStringLiteral("Next"));
    m_dots->setCurrent(int(m_step));
}

void OnboardingView::primaryAction()
{
    if (m_step == Step::party) {
        if (m_finish)
            m_finish();
        return;
    }
    setStep(Step(int(m_step) + 1));
}

void OnboardingView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_primary->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OnboardingView::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (onClose)
        onClose();
}

} // namespace kb
