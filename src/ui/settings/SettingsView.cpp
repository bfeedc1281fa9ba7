#include "ui/settings/SettingsView.h"

#include "mind/StoreKeys.h"
#include "platform/store/Store.h"
#include "ui/settings/CreditsView.h"
#include "ui/settings/GeneralSettings.h"
#include "ui/settings/Label.h"
#include "ui/settings/Palette.h"
#include "ui/settings/PartyGrid.h"
#include "ui/settings/Portrait.h"
#include "ui/settings/Symbol.h"
#include "ui/settings/ZorbletView.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kb {

namespace {

constexpr int kKindRole = Qt::UserRole;
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kSymbolRole = Qt::UserRole + 2;
// The symbol in white, for a selected row.
constexpr int kSelectedIconRole = Qt::UserRole + 3;

std::optional<Page> pageOf(const QListWidgetItem* item)
{
    if (!item || !item->data(kKindRole).isValid())
        return std::nullopt;
    return Page{Page::Kind(item->data(kKindRole).toInt()), item->data(kIdRole).toString()};
}

QListWidgetItem* row(QListWidget* list, const Page& page, const QString& title, const QString& symbol = {})
{
    auto* item = new QListWidgetItem(title, list);
    item->setData(kKindRole, int(page.kind));
    item->setData(kIdRole, page.id);
    if (!symbol.isEmpty())
        item->setData(kSymbolRole, symbol);
    item->setSizeHint(QSize(0, 30));
    return item;
}

// Rows as a sidebar shows them: a rounded selection inset from the edges, the section header in
// small secondary type, nothing for the gaps.
class SidebarRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPalette& palette = option.palette;
        const QRect box = option.rect.adjusted(8, 1, -8, -1);
        const QString text = index.data(Qt::DisplayRole).toString();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (!index.data(kKindRole).isValid()) {
            if (!text.isEmpty()) {
                p->setFont(index.data(Qt::FontRole).value<QFont>());
                p->setPen(secondaryText(palette));
                p->drawText(box.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignBottom, text);
            }
            p->restore();
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        if (selected || option.state & QStyle::State_MouseOver) {
            p->setPen(Qt::NoPen);
            p->setBrush(selected ? accent(palette) : textTint(palette, 0.06));
            p->drawRoundedRect(box, 6, 6);
        }
        QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (selected)
            if (const QVariant white = index.data(kSelectedIconRole); white.isValid())
                icon = white.value<QIcon>();
        const QRect iconBox(box.left() + 8, box.center().y() - 9, 18, 18);
        icon.paint(p, iconBox);
        p->setFont(option.font);
        p->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::WindowText));
        const QRect textBox = box.adjusted(8 + 18 + 8, 0, -6, 0);
        p->drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
            option.fontMetrics.elidedText(text, Qt::ElideRight, textBox.width()));
        p->restore();
    }
};

void gap(QListWidget* list)
{
    auto* item = new QListWidgetItem(list);
    item->setFlags(Qt::NoItemFlags);
    item->setSizeHint(QSize(0, 10));
}

} // namespace

Page Page::initial()
{
    const std::optional<QString> named = Store::shared().string(StoreKeys::settings);
    if (!named || *named == QLatin1String("party"))
        return party();
    if (*named == QLatin1String("general"))
        return general();
    if (*named == QLatin1String("credits"))
        return credits();
    return zorblet(*named);
}

SettingsView::SettingsView(std::vector<PetControls> party, QWidget* parent)
    : QWidget(parent), m_party(std::move(party)), m_page(Page::initial()), m_sidebar(new QListWidget)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_sidebar->setFrameShape(QFrame::NoFrame);
    m_sidebar->setIconSize(QSize(18, 18));
    m_sidebar->setFixedWidth(190);
    m_sidebar->setItemDelegate(new SidebarRows(m_sidebar));
    m_sidebar->setMouseTracking(true);
    m_sidebar->setAttribute(Qt::WA_Hover);
    m_sidebar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sidebar->setSpacing(1);
    m_sidebar->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_sidebar);

    auto* detail = new QWidget;
    m_detailLayout = new QVBoxLayout(detail);
    m_detailLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(detail, 1);

    buildSidebar();
    paintSidebar();
    connect(m_sidebar, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (m_selecting)
            return;
        if (const std::optional<Page> page = pageOf(item); page && page != m_page) {
            m_page = page;
            showPage();
        }
    });
    select(m_page);
}

void SettingsView::buildSidebar()
{
    gap(m_sidebar);
    row(m_sidebar, Page::party(), QStringLiteral("Party"), QStringLiteral("circle.grid.3x3.fill"));
    gap(m_sidebar);
    auto* header = new QListWidgetItem(QStringLiteral("Your Zorblet"), m_sidebar);
    header->setFlags(Qt::ItemIsEnabled);
    header->setFont(styleFont(TextStyle::caption, QFont::DemiBold));
    header->setSizeHint(QSize(0, 22));
    for (const PetControls& companion : m_party)
        row(m_sidebar, Page::zorblet(companion.id), {});
    gap(m_sidebar);
    row(m_sidebar, Page::general(), QStringLiteral("General"), QStringLiteral("gearshape"));
    row(m_sidebar, Page::credits(), QStringLiteral("Credits"), QStringLiteral("heart"));
    refreshRows();
}

void SettingsView::refreshRows()
{
    const qreal dpr = devicePixelRatioF();
    const QColor ink = accent(palette());
    for (int i = 0; i < m_sidebar->count(); ++i) {
        QListWidgetItem* item = m_sidebar->item(i);
        const std::optional<Page> page = pageOf(item);
        if (!page)
            continue;
        if (page->kind != Page::Kind::zorblet) {
            const QString symbol = item->data(kSymbolRole).toString();
            item->setIcon(QIcon(symbolPixmap(symbol, 16, ink, dpr)));
            item->setData(kSelectedIconRole,
                QIcon(symbolPixmap(symbol, 16, palette().color(QPalette::HighlightedText), dpr)));
            continue;
        }
        const PetControls* bundle = controlsOf(page->id);
        if (!bundle || !bundle->stats)
            continue;
        const PetStats s = bundle->stats();
        // The name as the companion gives it, never looked up or read as markup.
        item->setText(s.stage == Stage::egg ? QStringLiteral("Egg") : s.name);
        item->setIcon(QIcon(Portrait::render(s.portrait, 18, Portrait::Shape::rounded, 4, dpr)));
    }
}

const PetControls* SettingsView::controlsOf(const QString& id) const
{
    const auto found = std::find_if(m_party.begin(), m_party.end(), [&](const PetControls& c) { return c.id == id; });
    return found == m_party.end() ? nullptr : &*found;
}

QListWidgetItem* SettingsView::rowOf(const Page& page) const
{
    for (int i = 0; i < m_sidebar->count(); ++i)
        if (pageOf(m_sidebar->item(i)) == page)
            return m_sidebar->item(i);
    return nullptr;
}

std::optional<Page> SettingsView::selectedRow() const
{
    const QList<QListWidgetItem*> selected = m_sidebar->selectedItems();
    return selected.isEmpty() ? std::nullopt : pageOf(selected.first());
}

void SettingsView::select(std::optional<Page> page)
{
    m_page = page;
    m_selecting = true;
    QListWidgetItem* item = page ? rowOf(*page) : nullptr;
    if (item) {
        m_sidebar->setCurrentItem(item);
    } else {
        m_sidebar->setCurrentItem(nullptr);
        m_sidebar->clearSelection();
    }
    m_selecting = false;
    showPage();
}

void SettingsView::showPage()
{
    refreshRows();
    // The old page may be the one whose click asked for the new one: it goes once that is over.
    if (m_detail) {
        m_detailLayout->removeWidget(m_detail);
        m_detail->hide();
        m_detail->deleteLater();
        m_detail = nullptr;
    }
    const Page page = m_page.value_or(Page::party());
    switch (page.kind) {
    case Page::Kind::party:
        m_detail = new PartyGrid(m_party, [this](const QString& id) { select(Page::zorblet(id)); });
        break;
    case Page::Kind::general:
        m_detail = new GeneralSettings;
        break;
    case Page::Kind::credits:
        m_detail = new CreditsView;
        break;
    case Page::Kind::zorblet: {
        const PetControls* bundle = controlsOf(page.id);
        if (!bundle)
            return;
        auto* holder = new QWidget;
        auto* inset = new QVBoxLayout(holder);
        inset->setContentsMargins(0, 8, 0, 0);
        inset->addWidget(new ZorbletView(*bundle));
        m_detail = holder;
        break;
    }
    }
    m_detailLayout->addWidget(m_detail);
}

void SettingsView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paintSidebar();
}

void SettingsView::paintSidebar()
{
    // A shade apart from the page, made from this palette so that it follows light and dark.
    QPalette shade = palette();
    const QColor window = palette().color(QPalette::Window);
    const QColor text = palette().color(QPalette::WindowText);
    const double mix = isDark(palette()) ? 0.05 : 0.045;
    const QColor base = QColor::fromRgbF(float(window.redF() * (1 - mix) + text.redF() * mix),
        float(window.greenF() * (1 - mix) + text.greenF() * mix), float(window.blueF() * (1 - mix) + text.blueF() * mix));
    shade.setColor(QPalette::Base, base);
    m_sidebar->setPalette(shade);
    refreshRows();
}

void SettingsView::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (onClose)
        onClose();
}

} // namespace kb
