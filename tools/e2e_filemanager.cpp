// A file manager stand-in for the end-to-end tests: a window whose window class names a file
// manager ("Nemo") and whose copy key (Ctrl+C) puts the files given on the command line on the
// clipboard as a file manager does (text/uri-list and GNOME's copied files); it prints "copied"
// each time.
//   e2e_filemanager WIDTHxHEIGHT+X+Y FILE...
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class Files : public QWidget {
public:
    explicit Files(QList<QUrl> urls) : m_urls(std::move(urls)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!event->matches(QKeySequence::Copy))
            return;
        QByteArray list, gnome = "copy";
        for (const QUrl& url : m_urls) {
            list += url.toEncoded() + "\r\n";
            gnome += "\n" + url.toEncoded();
        }
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/uri-list"), list);
        data->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
        QApplication::clipboard()->setMimeData(data);
        std::printf("copied\n");
        std::fflush(stdout);
    }

private:
    QList<QUrl> m_urls;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Nemo"));
    if (argc < 3)
        return 2;
    int w = 0, h = 0, x = 0, y = 0;
    if (std::sscanf(argv[1], "%dx%d+%d+%d", &w, &h, &x, &y) != 4)
        return 2;
    QList<QUrl> urls;
    for (int i = 2; i < argc; ++i)
        urls << QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i]));
    Files window(urls);
    window.setGeometry(x, y, w, h);
    window.show();
    std::printf("window %llu\n", static_cast<unsigned long long>(window.winId()));
    std::fflush(stdout);
    return app.exec();
}
