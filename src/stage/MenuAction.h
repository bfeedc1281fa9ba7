#pragma once
// A context-menu entry that runs a closure when chosen; creatures' menus are made of these.
#include <QAction>

#include <functional>

namespace kb {

class MenuAction : public QAction {
public:
    MenuAction(const QString& title, std::function<void()> run, QObject* parent = nullptr)
        : QAction(title, parent)
        , run(std::move(run))
    {
        connect(this, &QAction::triggered, this, [this] {
            if (this->run)
                this->run();
        });
    }

    std::function<void()> run;
};

} // namespace kb
