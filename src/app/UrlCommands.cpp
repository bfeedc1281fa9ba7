#include "app/UrlCommands.h"

namespace kb {

const QStringList& urlCommandWords()
{
    static const QStringList words { "focus", "unfocus", "celebrate", "pass", "success", "fail", "failed", "error",
        "done", "finished", "hello" };
    return words;
}

bool isSchemeUrl(const QString& text) { return text.startsWith(kUrlScheme + u':', Qt::CaseInsensitive); }

// Read by hand rather than through QUrl, which folds the host to lower case: "Focus" is not
// "focus". The scheme, as in every URL, is the same in any letter case.
std::optional<QString> urlCommand(const QString& url)
{
    if (url.size() > kLongestCommandUrl || !isSchemeUrl(url))
        return std::nullopt;
    const QStringView rest = QStringView(url).mid(kUrlScheme.size() + 1);
    if (!rest.startsWith(u"//"))
        return QStringLiteral("hello");
    const QStringView authority = rest.mid(2);
    qsizetype end = 0;
    while (end < authority.size() && authority[end] != u'/' && authority[end] != u'?' && authority[end] != u'#')
        ++end;
    const QStringView host = authority.first(end);
    if (host.isEmpty())
        return QStringLiteral("hello");
    for (const QString& word : urlCommandWords())
        if (host == word)
            return word;
    // Any other word greets: it is only ever compared with the table, never passed on.
    return QStringLiteral("hello");
}

QStringList schemeUrls(const QStringList& arguments)
{
    QStringList urls;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (isSchemeUrl(arguments[i]))
            urls << arguments[i];
    return urls;
}

} // namespace kb
