#include "ui/settings/GuidePage.h"

namespace kb {

GuidePage::GuidePage(QWidget* parent) : QWidget(parent), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(20);
}

void GuidePage::add(QWidget* block) { m_column->addWidget(block); }

} // namespace kb
