// The user's clipboard for the end-to-end tests: "set TEXT" owns the clipboard with that text
// (and keeps running, as the program that copied it would), "get" prints the clipboard's text
// now, or "none".
//   e2e_clipboard set TEXT | e2e_clipboard get
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    if (argc == 3 && !std::strcmp(argv[1], "set")) {
        QApplication::clipboard()->setText(QString::fromLocal8Bit(argv[2]));
        std::printf("set\n");
        std::fflush(stdout);
        return app.exec();
    }
    if (argc == 2 && !std::strcmp(argv[1], "get")) {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        const QString text = data && data->hasText() ? data->text() : QString();
        std::printf("%s\n", text.isEmpty() ? "none" : text.toLocal8Bit().constData());
        return 0;
    }
    return 2;
}
