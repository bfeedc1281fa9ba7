#pragma once
// The portrait faces of the speech bubble. Each look has one portrait per face, named
// "<sheet>-face-<face>" in the art folder.
#include <QImage>
#include <QString>

#include <array>
#include <optional>

namespace kb {

// The faces in their fixed order; the raw value is the case name.
enum class Face { happy, joyous, angry, crying, pain, dizzy, worried, surprised, sigh, determined, inspired };

inline constexpr std::array<Face, 11> kAllFaces {Face::happy, Face::joyous, Face::angry, Face::crying,
    Face::pain, Face::dizzy, Face::worried, Face::surprised, Face::sigh, Face::determined, Face::inspired};

QString rawValue(Face face);
std::optional<Face> parseFace(const QString& raw);

// The portrait of a face for a sheet name (the compiled-in art unless `folder` is given); a null image
// when the build lacks it.
QImage faceImage(const QString& sheet, Face face, const QString& folder = {});

} // namespace kb
