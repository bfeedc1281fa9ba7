#pragma once
// The six slots of the party, the two creatures that exist and four that are still to come, as
// the party page and the onboarding's last page show them.
#include <QString>

#include <vector>

namespace kb {

struct Roster {
    QString id; // the slot key; a real creature's is its companion's store key
    QString name;
    QString type;
    QString blurb;

    static const std::vector<Roster>& all();
};

} // namespace kb
