#pragma once
// The welcome guide's first page: the program's icon and welcome, and the three points of what
// follows.
#include <QWidget>

namespace kb {

class Welcome : public QWidget {
public:
    explicit Welcome(QWidget* parent = nullptr);
};

} // namespace kb
