// A drag source for the end-to-end tests: a window that, when pressed, drags one file URL (as a
// file manager does) and prints how the drag ended ("drag copy" or "drag none").
//   e2e_dragsource WIDTHxHEIGHT+X+Y FILE
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class Source : public QWidget {
public:
    explicit Source(QUrl url) : m_url(std::move(url)) {}

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({m_url});
        drag->setMimeData(data);
        Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("drag %s\n", action == Qt::CopyAction ? "copy" : "none");
        std::fflush(stdout);
    }

private:
    QUrl m_url;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    int w = 0, h = 0, x = 0, y = 0;
    if (argc != 3 || std::sscanf(argv[1], "%dx%d+%d+%d", &w, &h, &x, &y) != 4) {
        std::fprintf(stderr, "usage: e2e_dragsource WIDTHxHEIGHT+X+Y FILE\n");
        return 2;
    }
    Source source(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[2])));
    source.setGeometry(x, y, w, h);
    source.setStyleSheet(QStringLiteral("background: #c06030"));
    source.show();
    std::printf("window %llu\n", static_cast<unsigned long long>(source.winId()));
    std::fflush(stdout);
    return app.exec();
}
