#pragma once
// The welcome guide's last page: the six slots of the party, the two creatures and the four to
// come.
#include <QWidget>

namespace kb {

class MeetParty : public QWidget {
public:
    explicit MeetParty(QWidget* parent = nullptr);
};

} // namespace kb
