#include "ui/settings/ZorbletView.h"

#include "mind/StoreKeys.h"
#include "platform/store/Store.h"
#include "ui/settings/Form.h"
#include "ui/settings/Gallery.h"
#include "ui/settings/Guide.h"
#include "ui/settings/Palette.h"
#include "ui/settings/SignatureSection.h"
#include "ui/settings/StatsSection.h"
#include "ui/settings/Symbol.h"
#include "ui/settings/WhyView.h"

#include <QEvent>
#include <QTabBar>

namespace kb {

namespace {

const char* const kTabSymbols[ZorbletView::tabCount] = {"bolt.fill", "film.stack", "book", "brain"};

} // namespace

ZorbletView::ZorbletView(PetControls controls, QWidget* parent)
    : QTabWidget(parent), m_controls(std::move(controls))
{
    setDocumentMode(true);

    auto* form = new Form;
    m_stats = new StatsSection(m_controls);
    m_signature = new SignatureSection(m_controls.id);
    form->add(m_stats);
    form->add(m_signature);
    form->finish();
    addTab(scrolling(form), QStringLiteral("Zorblet"));
    m_gallery = new Gallery(m_controls);
    addTab(m_gallery, QStringLiteral("Animations"));
    m_guide = new Guide(m_controls);
    addTab(m_guide, QStringLiteral("Guide"));
    m_why = new WhyView(m_controls);
    addTab(m_why, QStringLiteral("Why?"));
    paintIcons();
    setCurrentIndex(initialTab());
}

void ZorbletView::paintIcons()
{
    const QColor ink = palette().color(QPalette::WindowText);
    for (int i = 0; i < tabCount; ++i)
        setTabIcon(i, QIcon(symbolPixmap(QString::fromLatin1(kTabSymbols[i]), 16, ink, devicePixelRatioF())));
}

void ZorbletView::changeEvent(QEvent* event)
{
    QTabWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paintIcons();
}

int ZorbletView::initialTab()
{
    const qint64 stored = Store::shared().integer(StoreKeys::settingsTab).value_or(0);
    return stored >= 0 && stored < tabCount ? int(stored) : 0;
}

} // namespace kb
