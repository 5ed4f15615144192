#include "platform/forms/TypedDate.h"

namespace forms {

namespace {

// The numbers of a typed date, leaving out those of a time ("10:30",
// "10 am"), and whether a month's name was typed.
struct DateNumbers {
    QList<int> values;
    bool longNumber = false;  // one of three digits or more
    bool firstLong = false;   // the first is ("2025-09-30")
    bool monthWord = false;
    bool timeTyped = false;
};

DateNumbers dateNumbersOf(const QString& t)
{
    DateNumbers out;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = t.at(i);
        if (c.isDigit()) {
            const qsizetype start = i;
            while (i < n && t.at(i).isDigit())
                ++i;
            qsizetype next = i;
            while (next < n && t.at(next).isSpace())
                ++next;
            QString after;
            for (qsizetype k = next; k < n && t.at(k).isLetter(); ++k)
                after += t.at(k).toLower();
            const bool ofATime = (start > 0 && t.at(start - 1) == u':') || (i < n && t.at(i) == u':') ||
                                 after == u"am" || after == u"pm" || after == u"a" || after == u"p";
            out.timeTyped = out.timeTyped || ofATime;
            if (!ofATime) {
                const bool isLong = i - start >= 3;
                if (out.values.isEmpty())
                    out.firstLong = isLong;
                out.longNumber = out.longNumber || isLong;
                out.values.append(isLong ? 0 : t.mid(start, i - start).toInt());
            }
        } else if (c.isLetter()) {
            QString word;
            while (i < n && t.at(i).isLetter())
                word += t.at(i++).toLower();
            out.monthWord = out.monthWord || !(word == u"am" || word == u"pm" || word == u"a" || word == u"p");
        } else {
            ++i;
        }
    }
    return out;
}

// Whether the text names a year beside its day and month: three numbers of a
// date ("1/9/25"), or a month's name with two ("30 Sep 2025") or with a year
// alone ("Sep 2025").  Without one the runtime would take the computer
// clock's year, which need not be the year of the data set's working date.
bool namesAYear(const DateNumbers& d)
{
    const auto numbers = d.values.size();
    return numbers >= 3 || (d.monthWord && (numbers == 2 || d.longNumber));
}

// Whether the date read is the day and month in the order they were typed.
// The runtime reads "12/13/2023" month first, as 13 December, when day first
// cannot be; a date typed here is always day first, so that text is no date.
bool dayFirstAsTyped(const DateNumbers& numbers, vb::Date d)
{
    if (numbers.monthWord || numbers.values.size() != 3 || numbers.firstLong)
        return true;
    return vb::Day(d) == numbers.values.at(0) && vb::Month(d) == numbers.values.at(1);
}

} // namespace

bool ReadTypedDate(const QString& text, vb::Date& out, bool* timeTyped)
{
    QString t = text.trimmed();
    bool digitsOnly = !t.isEmpty();
    for (QChar c : t)
        digitsOnly = digitsOnly && c.isDigit();
    if (digitsOnly) {
        // Day, month and year without separators.
        if (t.size() != 6 && t.size() != 8)
            return false;
        t = t.left(2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4);
    }
    vb::Date d;
    const DateNumbers numbers = dateNumbersOf(t);
    if (!namesAYear(numbers) || !vb::TryParseDate(t, d) || vb::DateOnly(d).serial == 0 ||
        !dayFirstAsTyped(numbers, d))
        return false;
    out = d;
    if (timeTyped)
        *timeTyped = numbers.timeTyped;
    return true;
}

} // namespace forms
