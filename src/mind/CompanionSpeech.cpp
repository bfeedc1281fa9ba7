// Speech: the line for a moment, what speaking it shows, and showing it.
#include "mind/Companion.h"

#include "stage/Pet.h"

namespace kb {

std::optional<QString> Companion::line(Moment moment) const
{
    return pickLine(voice(), moment, name(), cry(), random);
}

Companion::Utterance Companion::utterance(Moment moment, Seconds withCaption, Seconds without) const
{
    Utterance u;
    if (switchOn(Setting::chatter))
        u.caption = line(moment);
    if (u.caption) {
        u.speaker = name();
        u.duration = withCaption;
        u.shown = true;
    } else {
        u.duration = without;
        u.shown = switchOn(Setting::faces);
    }
    return u;
}

void Companion::speak(Moment moment, Face face, const std::optional<QImage>& thought, Seconds withCaption, Seconds without)
{
    const Utterance u = utterance(moment, withCaption, without);
    if (u.shown)
        pet->showFace(image(face), u.caption, u.speaker, thought, u.duration);
}

} // namespace kb
