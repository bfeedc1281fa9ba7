// The switches' texts say what is true on Linux.
#include "mind/Setting.h"

#include <gtest/gtest.h>

using namespace kb;

TEST(SettingLinuxTexts, TheDeleteAnimationSaysWhatTheKeyDoesAndClaimsNoMore)
{
    EXPECT_EQ(Setting(Setting::thunderbolt).detail(),
        QString("Select files in your file manager and press Super+Alt+Delete (or Alt-drop a file on a Zorblet): "
                "the one out on your desktop deletes them with its move (Zapkit's Thunderbolt) into the Trash."));

    // No title or detail names a facility a Linux desktop does not have.
    const QStringList foreign { "Mac", "Finder", "menu bar", "Delete Immediately", QString::fromUtf8("⌥"),
        QString::fromUtf8("⌘"), QString::fromUtf8("⌫") };
    for (Setting s : Setting::allCases()) {
        for (const QString& word : foreign) {
            EXPECT_FALSE(s.title().contains(word)) << rawValue(s).toStdString() << ": " << word.toStdString();
            EXPECT_FALSE(s.detail().contains(word)) << rawValue(s).toStdString() << ": " << word.toStdString();
        }
    }
}
