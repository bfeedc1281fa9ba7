#pragma once
// The store keys the program reads and writes by name, each spelled here once. Two kinds of key
// are not listed: each switch lives under its Setting raw value (Setting.h), and a companion's
// record, the ghost line's own switches included, under its store key, a full stop and the field
// (Companion::key).
#include <QString>

namespace kb::StoreKeys {

// ---- Settings -------------------------------------------------------------------------------
// Minutes of non-stop use before a break is suggested (an integer, 60 by default).
inline const QString breakMinutes = QStringLiteral("breakMinutes");
// The application identifiers the creatures stay behind, one per line.
inline const QString behindApps = QStringLiteral("behindApps");
// The home region; "tolune" selects the regional form.
inline const QString region = QStringLiteral("region");
// The per-trick switch of an animation: "move." and its name; on unless it holds false.
inline QString trickSwitch(const QString& animation) { return QStringLiteral("move.") + animation; }

// ---- Onboarding -----------------------------------------------------------------------------
inline const QString onboarded = QStringLiteral("onboarded");
// That a question was asked, not its answer.
inline const QString finderAsked = QStringLiteral("onboarding.finderAsked");
inline const QString notificationsAsked = QStringLiteral("onboarding.notificationsAsked");

// ---- State kept for the program -------------------------------------------------------------
// Whether the Focus quiet is on.
inline const QString focusOn = QStringLiteral("focus.on");
// The store key of the companion that is out.
inline const QString partyOut = QStringLiteral("party.out");
// The Downloads files already offered for deletion.
inline const QString downloadsOffered = QStringLiteral("downloads.offered");

// ---- Developer keys, only ever read ---------------------------------------------------------
// Opens the settings window at start.
inline const QString settings = QStringLiteral("ZorbSettings");
// The settings window's first tab and the onboarding's first page.
inline const QString settingsTab = QStringLiteral("ZorbSettingsTab");
inline const QString welcomePage = QStringLiteral("ZorbWelcomePage");
// The developer demo to run at start.
inline const QString demo = QStringLiteral("ZorbDemo");
// Makes every hatch shiny.
inline const QString shiny = QStringLiteral("ZorbShiny");
// Says whether it is the ghost hour.
inline const QString ghostHour = QStringLiteral("ZorbGhostHour");
// A scripted battery: levels ("80", "15c" for charging) and the seconds each lasts.
inline const QString powerScript = QStringLiteral("ZorbPowerScript");
inline const QString powerStep = QStringLiteral("ZorbPowerStep");
// The front window as "x,y,width,height" in stage coordinates.
inline const QString phaseWindow = QStringLiteral("ZorbPhaseWindow");
// Gives Glowpox on the next cycle to every creature that never had it.
inline const QString glowPox = QStringLiteral("GlowPox");

} // namespace kb::StoreKeys
