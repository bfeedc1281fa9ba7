#include "ui/settings/RegionPicker.h"

#include "mind/Growth.h"
#include "mind/StoreKeys.h"
#include "ui/settings/Label.h"

#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>

namespace kb {

RegionPicker::RegionPicker(QWidget* parent) : FormRow(parent), m_picker(new QComboBox)
{
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(new Label(QStringLiteral("Region"), TextStyle::body));
    text->addWidget(new Label(QStringLiteral("Where it lives decides which Boltkit a Thunder Stone makes. Tolune "
                                             "gives Tolunan Boltkit."),
        TextStyle::caption, Tone::secondary));
    row()->addLayout(text, 1);
    for (Region region : {Region::norvale, Region::tolune}) {
        QString name = rawValue(region);
        name[0] = name[0].toUpper();
        m_picker->addItem(name, rawValue(region));
    }
    m_picker->setAccessibleName(QStringLiteral("Region"));
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row()->addWidget(m_picker, 0, Qt::AlignVCenter);

    load();
    connect(m_picker, &QComboBox::activated, this,
        [this](int index) { Store::shared().set(StoreKeys::region, m_picker->itemData(index).toString()); });
    m_observation = Store::shared().observe(StoreKeys::region, [self = QPointer<RegionPicker>(this)] {
        if (self)
            self->load();
    });
}

void RegionPicker::load()
{
    const QSignalBlocker quiet(m_picker);
    m_picker->setCurrentIndex(m_picker->findData(rawValue(currentRegion(Store::shared()))));
}

} // namespace kb
