#include "ui/settings/GroupFooter.h"

namespace kb {

QString groupFooter(Setting::Group group)
{
    switch (Setting::Group::Case(group)) {
    case Setting::Group::where:
        return QStringLiteral("They always stay behind full-screen windows, videos and YouTube, whatever you pick here.");
    case Setting::Group::deleting:
        return QStringLiteral("Nothing is ever erased: every delete goes to the Trash, where you can get it back.");
    default:
        return {};
    }
}

} // namespace kb
