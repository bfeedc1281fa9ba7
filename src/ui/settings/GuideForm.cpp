#include "ui/settings/GuideForm.h"

namespace kb {

QString GuideForm::id() const { return rawValue(stage) + (tolune ? QStringLiteral("-tolune") : QString()); }

QString GuideForm::name() const { return tolune ? QStringLiteral("Tolunan Boltkit") : stageName(stage); }

std::vector<GuideForm> GuideForm::line(bool ghost)
{
    if (ghost)
        return {{Stage::mistlet}, {Stage::spooklet}, {Stage::grimlet}};
    return {{Stage::zibble}, {Stage::zapkit}, {Stage::boltkit}, {Stage::boltkit, true}};
}

} // namespace kb
