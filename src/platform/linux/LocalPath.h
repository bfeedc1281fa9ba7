#pragma once
// Absolute local paths as the bytes the kernel sees (file names need not be valid UTF-8).
#include <QByteArray>

namespace kb {

// An absolute path of one or more names, none of them empty, "." or "..", with no NUL: "/" itself,
// "a/b", "/a/", "/a//b", "/a/." and "/a/../b" are not.
bool isWellFormedPath(const QByteArray& path);

// The path is the folder itself or lies below it ("/" holds every absolute path).
bool isWithin(const QByteArray& path, const QByteArray& folder);

// The folder holding a well-formed path ("/" for "/a") and its last name.
QByteArray parentOf(const QByteArray& path);
QByteArray nameOf(const QByteArray& path);

// The path with every symlink and "." or ".." resolved, as far as it exists; the names after the
// last one that exists are kept as they are. Empty when not even "/" resolves.
QByteArray canonicalPath(const QByteArray& path);

} // namespace kb
