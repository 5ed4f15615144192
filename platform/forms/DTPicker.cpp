#include "platform/forms/DTPicker.h"

#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>

namespace forms {

QString QtDateFormat(const QString& f)
{
    QString out;
    bool hasAmPm = f.contains(u't');
    int i = 0;
    auto run = [&](QChar c) {
        int n = 0;
        while (i + n < f.size() && f.at(i + n) == c)
            ++n;
        return n;
    };
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty()) {
            out += u'\'' + literal + u'\'';
            literal.clear();
        }
    };
    while (i < f.size()) {
        const QChar c = f.at(i);
        if (c == u'\'') {
            const int end = static_cast<int>(f.indexOf(u'\'', i + 1));
            literal += f.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? static_cast<int>(f.size()) : end + 1;
            continue;
        }
        const int n = run(c);
        QString token;
        switch (c.unicode()) {
        case 'd': token = QString(std::min(n, 4), u'd'); break;
        case 'M': token = QString(std::min(n, 4), u'M'); break;
        case 'y': token = n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case 'h': token = QString(std::min(n, 2), u'h'); break;
        case 'H': token = QString(std::min(n, 2), u'H'); break;
        case 'm': token = QString(std::min(n, 2), u'm'); break;
        case 's': token = QString(std::min(n, 2), u's'); break;
        case 't': token = QStringLiteral("AP"); break;
        default: break;
        }
        if (token.isEmpty()) {
            // Any other letter is shown as itself.
            if (c.isLetter())
                literal += QString(n, c);
            else {
                flush();
                out += QString(n, c);
            }
        } else {
            flush();
            out += token;
        }
        i += n;
    }
    flush();
    Q_UNUSED(hasAmPm);
    return out;
}

DTPicker::DTPicker()
{
    auto* w = new QWidget;
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    m_check = new QCheckBox(w);
    m_check->setChecked(true);
    m_check->hide();
    m_edit = new QDateTimeEdit(w);
    m_edit->setCalendarPopup(true);
    m_edit->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    m_edit->setMinimumDate(QDate(1601, 1, 1));
    lay->addWidget(m_check);
    lay->addWidget(m_edit, 1);
    w->setFocusProxy(m_edit);
    setWidget(w);
    applyFormat();
    QObject::connect(m_edit, &QDateTimeEdit::dateTimeChanged, [this] {
        if (!m_inCode)
            Raise(Change);
    });
    QObject::connect(m_check, &QCheckBox::toggled, [this](bool on) {
        m_edit->setEnabled(on && Enabled());
        if (!m_inCode) {
            Raise(Click);
            Raise(Change);
        }
    });
}

QWidget* DTPicker::focusWidget() const { return m_edit; }

vb::Variant DTPicker::Value() const
{
    if (m_checkBox && !m_check->isChecked())
        return vb::Variant::Null();
    return vb::Variant(vb::FromQDateTime(m_edit->dateTime()));
}

void DTPicker::Value(const vb::Variant& v)
{
    if (v.IsNull()) {
        if (!m_checkBox)
            vb::Raise(380, QStringLiteral("Value"), QStringLiteral("Invalid property value"));
        if (m_check->isChecked()) {
            m_inCode = true;
            m_check->setChecked(false);
            m_inCode = false;
            Raise(Change);
        }
        return;
    }
    const vb::Date d = vb::CDate(v);
    const QDateTime qd = vb::ToQDateTime(d);
    if (qd.date() < m_edit->minimumDate() || qd.date() > m_edit->maximumDate())
        vb::Raise(380, QStringLiteral("Value"), QStringLiteral("Invalid property value"));
    const bool changed = qd != m_edit->dateTime() || (m_checkBox && !m_check->isChecked());
    m_inCode = true;
    m_edit->setDateTime(qd);
    m_check->setChecked(true);
    m_inCode = false;
    if (changed)
        Raise(Change);
}

void DTPicker::CheckBox(bool v)
{
    m_checkBox = v;
    m_check->setVisible(v);
    if (!v) {
        m_inCode = true;
        m_check->setChecked(true);
        m_inCode = false;
    }
}

void DTPicker::applyFormat()
{
    QString f;
    switch (m_format) {
    case dtpLongDate: f = QStringLiteral("dd MMMM yyyy"); break;
    case dtpTime: f = QStringLiteral("HH:mm:ss"); break;
    case dtpCustom: f = m_customFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : QtDateFormat(m_customFormat); break;
    default: f = QStringLiteral("dd/MM/yyyy"); break;
    }
    m_edit->setDisplayFormat(f);
}

void DTPicker::Format(int v)
{
    if (v < 0 || v > 3)
        vb::Raise(380, QStringLiteral("Format"), QStringLiteral("Invalid property value"));
    m_format = v;
    applyFormat();
}

void DTPicker::CustomFormat(const QString& v)
{
    m_customFormat = v;
    applyFormat();
}

QString DTPicker::Text() const { return m_edit->text(); }

vb::Date DTPicker::MinDate() const { return vb::FromQDate(m_edit->minimumDate()); }
void DTPicker::MinDate(vb::Date d) { m_edit->setMinimumDate(vb::ToQDate(d)); }
vb::Date DTPicker::MaxDate() const { return vb::FromQDate(m_edit->maximumDate()); }
void DTPicker::MaxDate(vb::Date d) { m_edit->setMaximumDate(vb::ToQDate(d)); }

void DTPicker::UpDown(bool v)
{
    m_upDown = v;
    m_edit->setCalendarPopup(!v);
}

void DTPicker::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const DTPicker&>(src);
    CheckBox(s.m_checkBox);
    m_customFormat = s.m_customFormat;
    Format(s.m_format);
    UpDown(s.m_upDown);
    m_edit->setDateRange(s.m_edit->minimumDate(), s.m_edit->maximumDate());
    m_inCode = true;
    m_edit->setDateTime(s.m_edit->dateTime());
    m_check->setChecked(s.m_check->isChecked());
    m_inCode = false;
    Change = s.Change;
}

vb::Variant DTPicker::Property(const QString& name) const
{
    const QString n = name.toLower();
    if (n == u"value") return Value();
    if (n == u"text") return Text();
    if (n == u"customformat") return m_customFormat;
    if (n == u"format") return m_format;
    if (n == u"checkbox") return m_checkBox;
    return Control::Property(name);
}

void DTPicker::Property(const QString& name, const vb::Variant& value)
{
    const QString n = name.toLower();
    if (n == u"value") Value(value);
    else if (n == u"customformat") CustomFormat(vb::CStr(value));
    else if (n == u"format") Format(vb::CLng(value));
    else if (n == u"checkbox") CheckBox(vb::CBool(value));
    else Control::Property(name, value);
}

} // namespace forms
