#pragma once
// The program's URL scheme, "kinbloom:": the host of a URL is a command word for the creatures.
// Only the fixed words below are ever passed on, and a URL is read only as far as its host: its
// path, query and fragment mean nothing, and nothing of it reaches a program, a path or a query.
#include <QString>
#include <QStringList>

#include <optional>

namespace kb {

inline const QString kUrlScheme = QStringLiteral("kinbloom");
// Longer URLs are not read at all; no command needs more than a few letters.
inline constexpr qsizetype kLongestCommandUrl = 256;

// The words the URL's host may be, compared exactly (letter case counts).
const QStringList& urlCommandWords();

// Whether the text is a URL of the program's scheme, the scheme in any letter case.
bool isSchemeUrl(const QString& text);

// The command of one URL: its host when that is one of the words, else "hello" (a greeting: an
// unknown word, no host or an empty one); none for another scheme or a URL longer than
// kLongestCommandUrl.
std::optional<QString> urlCommand(const QString& url);

// The URLs of the program's scheme among a command line's arguments, in order; the first
// argument is the program itself, the others are Qt's or none of ours.
QStringList schemeUrls(const QStringList& arguments);

} // namespace kb
