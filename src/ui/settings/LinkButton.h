#pragma once
// A link: its text in the link colour, underlined under the pointer, that opens its address in
// the default browser when clicked. The text is shown as it is; the address never passes
// through markup.
#include <QAbstractButton>
#include <QUrl>

namespace kb {

class LinkButton : public QAbstractButton {
public:
    LinkButton(const QString& text, const QUrl& url, QWidget* parent = nullptr);
    const QUrl& url() const { return m_url; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QUrl m_url;
};

} // namespace kb
