#pragma once
// A sysfs-like tree in a temporary directory: each entry is a relative path and the text it holds.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

namespace kb::test {

struct SysfsTree {
    QTemporaryDir dir;

    QString root() const { return dir.path(); }

    void write(const QString& path, const QByteArray& text)
    {
        const QString full = dir.filePath(path);
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text + '\n');
    }

    void write(std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        for (const auto& [path, text] : entries)
            write(QString::fromUtf8(path), QByteArray(text));
    }
};

} // namespace kb::test
