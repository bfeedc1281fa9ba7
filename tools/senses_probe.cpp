// The senses as the program builds them from the session bus, answering questions one command a
// line on standard input, for the end-to-end tests:
//   music | video PID | quit
// "music" answers "music 1" while a player reports it plays, else "music 0"; "video PID" answers
// whether the page the browser of that process publishes is a video page ("video 1", "video 0"),
// or "video none" when it publishes none. Each answer ends with a line "ok".
#include "CommandInput.h"
#include "app/FrontBrowser.h"
#include "platform/core/RealLoop.h"
#include "platform/dbus/MprisBrowserPages.h"
#include "platform/dbus/MprisPlayers.h"
#include "platform/services/Senses.h"

#include <QCoreApplication>
#include <QDBusConnection>

using namespace kb;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RealLoop loop;
    Senses::Sources sources;
    sources.music = std::make_unique<MprisPlayers>(QDBusConnection::sessionBus());
    Senses senses(std::move(sources), {});
    const std::unique_ptr<BrowserMedia> pages = MprisBrowserPages::onSessionBus();
    pages->start();

    CommandInput input(
        [&](const QString& line) {
            if (line == QLatin1String("music"))
                print(QStringLiteral("music %1").arg(senses.musicPlaying ? 1 : 0));
            else if (line.startsWith(QLatin1String("video "))) {
                const auto address = pages->pageAddress(line.mid(6).toLongLong(), QString());
                print(!address ? QStringLiteral("video none")
                               : QStringLiteral("video %1").arg(FrontBrowser::showsVideo(*address) ? 1 : 0));
            } else if (line == QLatin1String("quit"))
                app.quit();
            print(QStringLiteral("ok"));
        },
        [&app] { app.quit(); });
    return app.exec();
}
