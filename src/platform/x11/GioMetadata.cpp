// GIO's headers come before Qt's: Qt's `signals` keyword would rename a field of theirs.
#include <gio/gio.h>

#include "platform/x11/GioMetadata.h"

#include <QFile>

namespace kb {

std::optional<std::vector<std::pair<QString, QByteArray>>> folderMetadata(const QString& folder, const char* attribute)
{
    const QByteArray attributes = QByteArray("standard::name,") + attribute;
    GFile* dir = g_file_new_for_path(QFile::encodeName(folder).constData());
    GFileEnumerator* entries = g_file_enumerate_children(dir, attributes.constData(), G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS,
                                                         nullptr, nullptr);
    g_object_unref(dir);
    if (!entries)
        return std::nullopt;
    std::vector<std::pair<QString, QByteArray>> out;
    while (GFileInfo* info = g_file_enumerator_next_file(entries, nullptr, nullptr)) {
        const char* name = g_file_info_get_name(info);
        if (name && g_file_info_get_attribute_type(info, attribute) == G_FILE_ATTRIBUTE_TYPE_STRING)
            out.emplace_back(QFile::decodeName(name), QByteArray(g_file_info_get_attribute_string(info, attribute)));
        g_object_unref(info);
    }
    g_object_unref(entries);
    return out;
}

} // namespace kb
