#include "platform/forms/TypedDate.h"

namespace forms {

namespace {

// Whether the text names a year beside its day and month: three numbers of a
// date ("1/9/25"), or a month's name with two ("30 Sep 2025") or with a year
// alone ("Sep 2025").  Numbers of a time ("10:30", "10 am") do not count.
// Without one the runtime would take the computer clock's year, which need
// not be the year of the data set's working date.
bool namesAYear(const QString& t, bool& timeTyped)
{
    timeTyped = false;
    int numbers = 0;
    bool longNumber = false, monthWord = false;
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
            timeTyped = timeTyped || ofATime;
            if (!ofATime) {
                ++numbers;
                longNumber = longNumber || i - start >= 3;
            }
        } else if (c.isLetter()) {
            QString word;
            while (i < n && t.at(i).isLetter())
                word += t.at(i++).toLower();
            monthWord = monthWord || !(word == u"am" || word == u"pm" || word == u"a" || word == u"p");
        } else {
            ++i;
        }
    }
    return numbers >= 3 || (monthWord && (numbers == 2 || longNumber));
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
    bool withTime = false;
    if (!namesAYear(t, withTime) || !vb::TryParseDate(t, d) || vb::DateOnly(d).serial == 0)
        return false;
    out = d;
    if (timeTyped)
        *timeTyped = withTime;
    return true;
}

} // namespace forms
