#pragma once
// The footer under a group's switches, the same on the General page and the onboarding pages;
// empty for the groups that have none.
#include "mind/Setting.h"

namespace kb {

QString groupFooter(Setting::Group group);

} // namespace kb
