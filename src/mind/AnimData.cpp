#include "mind/AnimData.h"

#include "mind/Sheets.h"
#include "stage/Anim.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <limits>

namespace kb {

namespace {

// An optional sign followed by digits, nothing else; beyond the range of an int, its nearer end.
std::optional<int> decimal(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    int value = text.toInt(&ok);
    if (ok)
        return value;
    return text.startsWith(u'-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

} // namespace

AnimData::AnimData(const QString& sheet, const QString& folder)
{
    QFile file(Sheets::resourcePath(folder, sheet + QStringLiteral("-anim"), QStringLiteral("xml")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    *this = parse(file.readAll());
}

// Nesting is not tracked on purpose: a "Name" or "Duration" counts wherever it stands, and an "Anim"
// without its own name is stored under the last name seen.
AnimData AnimData::parse(const QByteArray& xml)
{
    AnimData data;
    QXmlStreamReader reader(xml);
    QString name, text;
    Info current;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            text.clear();
            if (reader.name() == u"Anim")
                current = Info {};
            break;
        case QXmlStreamReader::Characters:
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            QString t = text.trimmed();
            auto element = reader.name();
            if (element == u"Name") {
                name = t;
            } else if (element == u"FrameHeight") {
                current.height = decimal(t).value_or(0);
            } else if (element == u"Duration") {
                current.durations.push_back(decimal(t).value_or(1));
            } else if (element == u"CopyOf") {
                current.copyOf = t;
            } else if (element == u"Anim") {
                data.anims.insert(name, current);
                data.order.append(name);
            }
            break;
        }
        default:
            break;
        }
    }
    // A document that breaks off keeps what was read before the break.
    return data;
}

std::optional<QString> AnimData::Info::problem(QSize image) const
{
    for (const int ticks : durations) {
        if (ticks < 1 || ticks > Anim::maxTicks)
            return QStringLiteral("a frame lasts %1 ticks, not 1 to %2").arg(ticks).arg(Anim::maxTicks);
    }
    if (height < 0 || height > image.height())
        return QStringLiteral("its frame height %1 does not fit its image").arg(height);
    if (qsizetype(durations.size()) > image.width())
        return QStringLiteral("its %1 frames do not fit its image").arg(durations.size());
    return std::nullopt;
}

const AnimData::Info* AnimData::find(const QString& name) const
{
    auto it = anims.constFind(name);
    return it == anims.constEnd() ? nullptr : &it.value();
}

} // namespace kb
