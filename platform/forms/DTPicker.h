#pragma once
// Date picker: Value is a vb::Variant holding a Date, or Null when the picker
// has a CheckBox that is unchecked.  Format 0 long date, 1 short date
// ("dd/MM/yyyy"), 2 time, 3 custom (CustomFormat in the original's tokens: d dd
// ddd dddd M MM MMM MMMM y yy yyyy h hh H HH m mm s ss t tt, 'literal').
#include "platform/forms/Control.h"

class QCheckBox;
class QDateTimeEdit;

namespace forms {

constexpr int dtpLongDate = 0, dtpShortDate = 1, dtpTime = 2, dtpCustom = 3;

// The original's custom-format tokens as a Qt display format.
QString QtDateFormat(const QString& customFormat);

class DTPicker : public Control {
public:
    DTPicker();
    QString TypeName() const override { return QStringLiteral("DTPicker"); }

    vb::Variant Value() const;
    // A Date (or text that converts to one), or Null (only with CheckBox: unchecks it).
    void Value(const vb::Variant& v);
    bool CheckBox() const { return m_checkBox; }
    void CheckBox(bool v);
    int Format() const { return m_format; }
    void Format(int v);
    QString CustomFormat() const { return m_customFormat; }
    void CustomFormat(const QString& v);
    // The text shown.
    QString Text() const;
    vb::Date MinDate() const;
    void MinDate(vb::Date d);
    vb::Date MaxDate() const;
    void MaxDate(vb::Date d);
    bool UpDown() const { return m_upDown; }
    void UpDown(bool v);

    std::function<void()> Change;
    std::function<void()> CloseUp;
    std::function<void()> DropDown;

    vb::Variant Property(const QString& name) const override;
    void Property(const QString& name, const vb::Variant& value) override;

    QDateTimeEdit* edit() const { return m_edit; }

protected:
    void copyFrom(const Control& src) override;
    QWidget* focusWidget() const override;
    bool refusesItsValue() override;

private:
    void applyFormat();
    QCheckBox* m_check = nullptr;
    QDateTimeEdit* m_edit = nullptr;
    bool m_checkBox = false;
    int m_format = dtpShortDate;
    QString m_customFormat;
    bool m_upDown = false;
    bool m_inCode = false;
};

} // namespace forms
