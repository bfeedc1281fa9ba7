#pragma once
// One companion's page: four tabs, its own tab (live stats and its line's own tricks), the
// animation gallery, the guide and the decision explainer. The first tab shown is the one the
// developer key "ZorbSettingsTab" names, the companion's own when it names none of the four.
#include "ui/settings/PetControls.h"

#include <QTabWidget>

namespace kb {

class Gallery;
class Guide;
class StatsSection;
class SignatureSection;
class WhyView;

class ZorbletView : public QTabWidget {
public:
    static constexpr int tabCount = 4;

    explicit ZorbletView(PetControls controls, QWidget* parent = nullptr);

    const PetControls& controls() const { return m_controls; }
    StatsSection* stats() const { return m_stats; }
    SignatureSection* signature() const { return m_signature; }
    Gallery* gallery() const { return m_gallery; }
    Guide* guide() const { return m_guide; }
    WhyView* why() const { return m_why; }

    // The tab a stored "ZorbSettingsTab" value opens: the value when it is a tab's, else 0.
    static int initialTab();

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintIcons();

    PetControls m_controls;
    StatsSection* m_stats;
    SignatureSection* m_signature;
    Gallery* m_gallery;
    Guide* m_guide;
    WhyView* m_why;
};

} // namespace kb
