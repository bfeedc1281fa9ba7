#pragma once
// The welcome guide's window: the current page in a scrolling column, and under a divider the
// navigation bar (Back, one dot per page, and the primary button, which Return presses). The
// first page is the one the developer key "ZorbWelcomePage" names, the welcome page when it
// names none of the eight.
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QScrollArea;

namespace kb {

class PageDots;

enum class OnboardingStep { welcome, where, moving, deleting, care, mac, notifications, party };

inline constexpr int kOnboardingSteps = 8;

// The step of a page number, none outside 0…7.
std::optional<OnboardingStep> parseOnboardingStep(qint64 raw);

class OnboardingView : public QWidget {
public:
    using Step = OnboardingStep;

    // `finish` runs when the last page's button is pressed.
    explicit OnboardingView(std::function<void()> finish, QWidget* parent = nullptr);

    Step step() const { return m_step; }
    void setStep(Step step);
    static Step initialStep();

    QPushButton* primary() const { return m_primary; }
    QPushButton* back() const { return m_back; }
    PageDots* dots() const { return m_dots; }
    // The current page's content.
    QWidget* page() const { return m_page; }

    // Run when the window is closed, whichever way.
    std::function<void()> onClose;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showStep();
    void primaryAction();

    std::function<void()> m_finish;
    Step m_step;
    QScrollArea* m_scroll;
    QWidget* m_page = nullptr;
    QPushButton* m_back;
    QPushButton* m_primary;
    PageDots* m_dots;
};

} // namespace kb
