#pragma once
// One rule or property stated in a row: a symbol, a semibold title with its explanation under it
// (wrapping onto as many lines as it needs, never cut), and at the right, when given, a short
// current value.
#include "ui/settings/Form.h"

#include <optional>

namespace kb {

class Label;

class Fact : public FormRow {
public:
    Fact(const QString& icon, const QString& title, const QString& detail, std::optional<QString> value = {},
        QWidget* parent = nullptr);

    Label* title() const { return m_title; }
    Label* detail() const { return m_detail; }
    // None when the fact has no value.
    Label* value() const { return m_value; }

    // For pages that follow a snapshot: the same row with new words.
    void setTitle(const QString& title);
    void setDetail(const QString& detail);
    void setValue(const std::optional<QString>& value);

private:
    Label* m_title;
    Label* m_detail;
    Label* m_value = nullptr;
    QSpacerItem* m_gap = nullptr;
};

} // namespace kb
