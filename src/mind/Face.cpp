#include "mind/Face.h"

#include "mind/Sheets.h"

namespace kb {

QString rawValue(Face face)
{
    switch (face) {
    case Face::happy: return QStringLiteral("happy");
    case Face::joyous: return QStringLiteral("joyous");
    case Face::angry: return QStringLiteral("angry");
    case Face::crying: return QStringLiteral("crying");
    case Face::pain: return QStringLiteral("pain");
    case Face::dizzy: return QStringLiteral("dizzy");
    case Face::worried: return QStringLiteral("worried");
    case Face::surprised: return QStringLiteral("surprised");
    case Face::sigh: return QStringLiteral("sigh");
    case Face::determined: return QStringLiteral("determined");
    case Face::inspired: return QStringLiteral("inspired");
    }
    return {};
}

std::optional<Face> parseFace(const QString& raw)
{
    for (Face face : kAllFaces) {
        if (rawValue(face) == raw)
            return face;
    }
    return std::nullopt;
}

QImage faceImage(const QString& sheet, Face face, const QString& folder)
{
    return Sheets::namedImage(folder, sheet + QStringLiteral("-face-") + rawValue(face));
}

} // namespace kb
