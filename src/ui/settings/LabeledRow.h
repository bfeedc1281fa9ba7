#pragma once
// A row of a grouped form that names something on the leading side and gives its value, dimmed,
// on the trailing side: a text, or a widget such as a bar. The label may have a second, smaller
// line under it.
#include "ui/settings/Form.h"

namespace kb {

class Label;

class LabeledRow : public FormRow {
public:
    explicit LabeledRow(const QString& label, const QString& value = {}, QWidget* parent = nullptr);

    void setLabel(const QString& text);
    // The second line under the label; none while empty.
    void setSubtitle(const QString& text);
    void setValue(const QString& text);
    void setBold(bool bold);
    // Shows the widget in place of the value text.
    void setValueWidget(QWidget* widget);

    Label* label() const { return m_label; }
    Label* subtitle() const { return m_subtitle; }
    Label* value() const { return m_value; }
    bool isBold() const { return m_bold; }

private:
    Label* m_label;
    Label* m_subtitle;
    Label* m_value;
    bool m_bold = false;
};

} // namespace kb
