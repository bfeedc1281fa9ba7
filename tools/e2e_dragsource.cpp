// A drag source for the end-to-end tests: a window that, when pressed, drags one file URL (as a
// file manager does), or with --item one of Kinbloom's dial items exactly as the dial packs it (as
// another program could), and prints how the drag ended ("drag copy" or "drag none").
//   e2e_dragsource WIDTHxHEIGHT+X+Y FILE
//   e2e_dragsource WIDTHxHEIGHT+X+Y --item RAWVALUE
#include "stage/Item.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

class Source : public QWidget {
public:
    // A file URL, or one of the dial's items when `item` is set.
    Source(QUrl url, std::optional<kb::Item> item) : m_url(std::move(url)), m_item(item) {}

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(this);
        QMimeData* data = m_item ? kb::itemMimeData(*m_item) : new QMimeData;
        if (!m_item)
            data->setUrls({m_url});
        drag->setMimeData(data);
        Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("drag %s\n", action == Qt::CopyAction ? "copy" : "none");
        std::fflush(stdout);
    }

private:
    QUrl m_url;
    std::optional<kb::Item> m_item;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    int w = 0, h = 0, x = 0, y = 0;
    const bool itemAsked = argc == 4 && std::strcmp(argv[2], "--item") == 0;
    const std::optional<kb::Item> item = itemAsked ? kb::parseItem(QString::fromLocal8Bit(argv[3])) : std::nullopt;
    if ((argc != 3 && !item) || std::sscanf(argv[1], "%dx%d+%d+%d", &w, &h, &x, &y) != 4) {
        std::fprintf(stderr, "usage: e2e_dragsource WIDTHxHEIGHT+X+Y FILE | --item RAWVALUE\n");
        return 2;
    }
    Source source(item ? QUrl() : QUrl::fromLocalFile(QString::fromLocal8Bit(argv[2])), item);
    source.setGeometry(x, y, w, h);
    source.setStyleSheet(QStringLiteral("background: #c06030"));
    source.show();
    std::printf("window %llu\n", static_cast<unsigned long long>(source.winId()));
    std::fflush(stdout);
    return app.exec();
}
