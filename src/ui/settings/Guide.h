#pragma once
// A creature's guide to its growth: four pages (Evolution, Growth, Traits, Moves) picked with a
// segmented control. It reads a fresh snapshot when a page is chosen and every 3 seconds while it
// is on screen, and only then; the page shown takes each snapshot in place. Which line the pages
// describe follows the creature's store key, never its stage, so a ghost's egg already shows
// the ghost line.
#include "platform/core/Loop.h"
#include "ui/settings/PetControls.h"

#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace kb {

class GuidePage;
class Segments;

class Guide : public QWidget {
public:
    enum class Page { evolution, growth, traits, moves };
    static constexpr Page allPages[] = {Page::evolution, Page::growth, Page::traits, Page::moves};
    static constexpr Seconds interval = 3;

    // The segment's title; a title names its page exactly, any other text none.
    static QString title(Page page);
    static std::optional<Page> page(const QString& title);
    // The ghost line's store key.
    static bool isGhost(const QString& id) { return id == QLatin1String("grimlet"); }

    explicit Guide(PetControls controls, QWidget* parent = nullptr);
    ~Guide() override;

    Page page() const { return m_page; }
    // Makes the page anew and shows it with a fresh snapshot.
    void setPage(Page page);
    // Reads a snapshot now and hands it to the page shown.
    void refresh();

    Segments* picker() const { return m_picker; }
    GuidePage* current() const { return m_current; }
    QScrollArea* scroller() const { return m_scroll; }
    bool ticking() const { return m_timer.active(); }

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    GuidePage* make(Page page, const PetStats& s) const;

    PetControls m_controls;
    bool m_ghost;
    Page m_page = Page::evolution;
    Segments* m_picker;
    QScrollArea* m_scroll;
    QVBoxLayout* m_column;
    GuidePage* m_current = nullptr;
    TimerHandle m_timer;
};

} // namespace kb
