#include "ui/settings/AppPicker.h"

#include "ui/settings/Palette.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kb {

QIcon entryIcon(const AppEntry& app)
{
    if (app.icon.isEmpty())
        return {};
    if (QFileInfo(app.icon).isAbsolute()) {
        QIcon icon(app.icon);
        return icon.availableSizes().isEmpty() && icon.pixmap(16).isNull() ? QIcon() : icon;
    }
    return QIcon::fromTheme(app.icon);
}

AppPicker::AppPicker(std::vector<AppEntry> apps, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget), m_add(nullptr)
{
    setWindowTitle(QStringLiteral("Add App"));
    setModal(true);
    resize(380, 440);
    followAppearance(this);

    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setIconSize(QSize(20, 20));
    m_list->setUniformItemSizes(true);
    for (const AppEntry& app : apps) {
        auto* item = new QListWidgetItem(entryIcon(app), app.name, m_list);
        item->setData(Qt::UserRole, app.id);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    m_add = buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole);
    m_add->setDefault(true);
    m_add->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
        [this] { m_add->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

QStringList AppPicker::chosen() const
{
    QStringList ids;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            ids << m_list->item(i)->data(Qt::UserRole).toString();
    return ids;
}

std::optional<QStringList> AppPicker::choose(QWidget* parent)
{
    AppPicker picker(Applications::shared().all(), parent);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.chosen();
}

} // namespace kb
