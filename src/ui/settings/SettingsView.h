#pragma once
// The settings window's content: a sidebar (the party, one row per companion, General and
// Credits) and the page of the selected row. A page is made anew each time it is selected, so
// another companion's page starts with fresh state; the sidebar's rows read their companion's
// snapshot whenever the selection changes.
#include "ui/settings/PetControls.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QVBoxLayout;

namespace kb {

// The sidebar's selection.
struct Page {
    enum class Kind { zorblet, party, general, credits };
    Kind kind = Kind::party;
    QString id; // a companion's store key, for a zorblet page

    static Page zorblet(const QString& id) { return {Kind::zorblet, id}; }
    static Page party() { return {Kind::party, {}}; }
    static Page general() { return {Kind::general, {}}; }
    static Page credits() { return {Kind::credits, {}}; }
    // The page the developer key "ZorbSettings" names: the party page when it holds nothing,
    // "party", "general" or "credits" those pages, any other text that companion's page.
    static Page initial();

    friend bool operator==(const Page&, const Page&) = default;
};

class SettingsView : public QWidget {
public:
    explicit SettingsView(std::vector<PetControls> party, QWidget* parent = nullptr);

    // None while no sidebar row is selected.
    std::optional<Page> page() const { return m_page; }
    void select(std::optional<Page> page);

    const std::vector<PetControls>& party() const { return m_party; }
    QListWidget* sidebar() const { return m_sidebar; }
    // The page shown; none while a companion's page is asked for that is not in the party.
    QWidget* detail() const { return m_detail; }
    // The selected sidebar row's page, none while no row is selected.
    std::optional<Page> selectedRow() const;

    // Run when the window is closed.
    std::function<void()> onClose;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildSidebar();
    void refreshRows();
    void paintSidebar();
    void showPage();
    QListWidgetItem* rowOf(const Page& page) const;
    // The companion of that store key, none when it is not in the party.
    const PetControls* controlsOf(const QString& id) const;

    std::vector<PetControls> m_party;
    std::optional<Page> m_page;
    QListWidget* m_sidebar;
    QVBoxLayout* m_detailLayout;
    QWidget* m_detail = nullptr;
    bool m_selecting = false;
};

} // namespace kb
