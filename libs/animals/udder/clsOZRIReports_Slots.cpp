// The udder-health engine: a cow's monthly slots.  Each monthly field is one
// text of (N + 1) slots of the field's width, month 0 first; numbers are
// right-aligned and zero-padded, codes left-aligned and blank-padded.
#include "libs/animals/udder/clsOZRIReports.h"

#include "platform/vb/Format.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

enum class Blank { Zeros, Spaces, MonthEnds, PeriodDays };

struct FieldLayout {
    std::int32_t width = 0;
    Blank blank = Blank::Zeros;
};

const QHash<QString, FieldLayout>& Layouts()
{
    static const QHash<QString, FieldLayout> layouts = [] {
        QHash<QString, FieldLayout> h;
        auto add = [&h](std::int32_t width, Blank blank, const char* names) {
            for (const QString& n : QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                h.insert(n, FieldLayout{width, blank});
        };
        add(10, Blank::MonthEnds, "RecordingDate");
        add(10, Blank::Spaces,
            "CurrentStatus CurrentINF PreviousINF CalvingINF ThirtyDay CurrentDP CurrentDPSuccess CurrentLIMI "
            "CurrentDCT");
        add(10, Blank::Zeros,
            "CurrentCellCount PrevCellCount ThisSCCThresh PrevSCCThresh CurrentYield CurrentFat CurrentProtein "
            "YieldToDate FatToDate ProteinToDate LastComplete305Yield CalvedDate DryDate EstDryDate DueDate PDDate "
            "PregnancyDate ServeDate FirstServeDate LastServeDate ImplantDate LameDate CMLastDate");
        add(15, Blank::Spaces, "CMQuartersAffected");
        add(5, Blank::Zeros, "CI");
        add(5, Blank::Spaces, "DaysInHerd MastitisDaysAtRisk");
        add(4, Blank::Zeros,
            "CM CMD CMDR CMLR CMMild CMModerate CMSevere CMToxic CMUnknown CMCure CMRCure CMCowCase CMCowCaseD "
            "CMCowCaseDR CMCowCaseLR CMCowMild CMCowModerate CMCowSevere CMCowToxic CMCowUnknown CMCowFatal SM "
            "SMDR SMLR SMCure SMRCure SMCowCase SMCowCaseDR SMCowCaseLR CMCasesToDate CMCowCasesToDate "
            "AbsentCountLact SCCOver200CountLact NoServes DryDays");
        add(4, Blank::Spaces,
            "DiM LastFullLactDiM DaysInMilk DaysAtRisk DaysAtRiskOverall DaysAtRiskDry DaysAtRiskLactation");
        add(4, Blank::PeriodDays, "DaysInPeriod");
        add(2, Blank::Zeros, "LactationNo LastComplete305LactNo");
        add(1, Blank::Zeros,
            "CowInHerd CowInHerdAtRec CowInMilk CowInMilkAtRec Calved CMCowAffected CurrentRecording "
            "MastitisInSevenDays SCCOver200 PDResult");
        return h;
    }();
    return layouts;
}

// The last `width` characters of `width` zeros followed by the text.
QString ZeroPad(const QString& text, std::int32_t width)
{
    const QString padded = QString(width, QLatin1Char('0')) + text;
    return padded.right(width);
}

QString DayNumber(vb::Date d) { return QString::number(std::int64_t(std::floor(d.serial))); }

// The slot text of a number, as ZeroPad gives it for the number written with
// the decimals asked for (a whole number: rounded, halves away from 0), into
// `out` (`width` characters).  Whole numbers are written without building texts.
void FormatSlot(double value, std::int32_t width, std::int32_t decimals, QChar* out)
{
    if (decimals > 0) {
        const QString s = ZeroPad(
            vb::Format(vb::Variant(value), QStringLiteral("###0.") + QString(decimals, QLatin1Char('0'))), width);
        std::copy(s.constBegin(), s.constEnd(), out);
        return;
    }
    // A whole number needs no rounding (most slots: days, counts, flags).
    const long long whole = (value == std::trunc(value) && std::fabs(value) < 9.0e15)
                                ? static_cast<long long>(value)
                                : static_cast<long long>(std::llround(value));
    if (whole >= 0) {
        // Its last `width` digits, zero-padded, written from the right.
        // (Two digits at a time while two places are left.)
        static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536"
                                         "37383940414243444546474849505152535455565758596061626364656667686970717273"
                                         "7475767778798081828384858687888990919293949596979899";
        unsigned long long rest = static_cast<unsigned long long>(whole);
        QChar* at = out + width;
        while (at - out >= 2 && rest >= 10) {
            const unsigned pair = unsigned(rest % 100) * 2;
            rest /= 100;
            at -= 2;
            at[0] = QChar(char16_t(kPairs[pair]));
            at[1] = QChar(char16_t(kPairs[pair + 1]));
        }
        if (at > out && rest != 0) *--at = QChar(char16_t(u'0' + rest % 10));
        while (at > out) *--at = QChar(u'0');
        return;
    }
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, whole);
    const int len = static_cast<int>(written.ptr - digits);
    for (std::int32_t i = 0; i < width; ++i) {
        const int k = len + i - width;
        out[i] = k >= 0 ? QChar(QLatin1Char(digits[k])) : QChar(QLatin1Char('0'));
    }
}

bool SlotNumberOf(QStringView slot, double& dblOut)
{
    // The usual slot: digits only, perhaps blank-padded on either side.
    qsizetype i = 0, e = slot.size();
    while (i < e && slot[i] == QLatin1Char(' ')) ++i;
    while (e > i && slot[e - 1] == QLatin1Char(' ')) --e;
    if (i == e) return false;
    std::int64_t whole = 0;
    qsizetype j = i;
    // (The zeros a number is padded with add nothing to it.)
    while (j < e && slot[j] == QLatin1Char('0')) ++j;
    for (; j < e; ++j) {
        const char16_t ch = slot[j].unicode();
        if (ch < u'0' || ch > u'9') break;
        whole = whole * 10 + (ch - u'0');
    }
    if (j == e) {
        dblOut = double(whole);
        return true;
    }
    bool ok = false;
    dblOut = slot.mid(i, e - i).toDouble(&ok);
    return ok;
}

} // namespace

std::int32_t clsOZRIReports::FieldWidth(const QString& strField)
{
    const auto it = Layouts().constFind(strField);
    return it == Layouts().constEnd() ? 0 : it->width;
}

bool clsOZRIReports::SlotNumber(const QString& strText, std::int32_t lngStart, std::int32_t lngWidth,
                                double& dblOut)
{
    return SlotNumberOf(QStringView(strText).mid(lngStart, lngWidth), dblOut);
}

double clsOZRIReports::SlotReadsBack(double dblValue, std::int32_t lngWidth)
{
    if (lngWidth <= 0) return 0;
    QVarLengthArray<QChar, 32> slot(lngWidth);
    FormatSlot(dblValue, lngWidth, 0, slot.data());
    double read = 0;
    return SlotNumberOf(QStringView(slot.constData(), lngWidth), read) ? read : 0;
}

QString clsOZRIReports::RepeatString(std::int32_t lngCount, const QString& vntText)
{
    if (vntText.isEmpty() || lngCount <= 0) return QString();
    if (vntText.size() == 1) return QString(lngCount, vntText.at(0));
    return vntText.repeated(lngCount);
}

void clsOZRIReports::BuildBlankMonthTemplate()
{
    const std::int32_t n = m_lngMonthsToReturn;
    auto monthEnd = [this](std::int32_t m) { return MonthEnd(m); };
    m_vntMonthTemplate.assign(std::size_t(m_dicMDMap ? m_dicMDMap->Count() : 0) + 1, QString());
    for (auto it = m_mapFieldPos.constBegin(); it != m_mapFieldPos.constEnd(); ++it) {
        const QString& name = it.key();
        const FieldLayout layout = Layouts().value(name);
        QString text;
        switch (layout.blank) {
        case Blank::MonthEnds:
            text.reserve((n + 1) * 10);
            for (std::int32_t m = 0; m <= n; ++m) text += ZeroPad(DayNumber(monthEnd(m)), 10);
            break;
        case Blank::PeriodDays:
            text.reserve((n + 1) * 4);
            for (std::int32_t m = 0; m <= n; ++m) {
                const vb::Date end = monthEnd(m);
                // The oldest dated month counts from the same day a calendar
                // month before its end; a month with no end date has no days.
                double days = 0;
                if (end.serial != 0) {
                    const vb::Date older = monthEnd(m + 1);
                    days = (m < n && older.serial != 0) ? end - older : end - vb::DateAdd(QStringLiteral("m"), -1, end);
                }
                text += ZeroPad(DayNumber(vb::Date(days)), 4);
            }
            break;
        case Blank::Spaces:
            text = QString((n + 1) * layout.width, QLatin1Char(' '));
            break;
        case Blank::Zeros:
            text = QString((n + 1) * layout.width, QLatin1Char('0'));
            break;
        }
        m_vntMonthTemplate[std::size_t(it.value())] = text;
    }
}

void clsOZRIReports::ResetCowMonthData()
{
    m_vntCowMonths = m_vntMonthTemplate;
}

void clsOZRIReports::SetMonthValue(std::int32_t lngMonth, std::int32_t lngField, std::int32_t lngWidth,
                                   double dblValue, std::int32_t lngDecimals, bool blnAdd, bool blnCarryForward,
                                   bool blnKeepSet)
{
    if (lngMonth < 0 || lngField <= 0 || std::size_t(lngField) >= m_vntCowMonths.size() || lngWidth <= 0) return;
    // An event before the window carries into every month of it; a single
    // month outside the window has no slot.
    if (lngMonth > m_lngMonthsToReturn) {
        if (!blnCarryForward) return;
        lngMonth = m_lngMonthsToReturn;
    }
    QString& text = m_vntCowMonths[std::size_t(lngField)];

    // The usual value: a whole number for one month's slot, which the text
    // holds; written straight into it.
    if (!blnAdd && !blnCarryForward && lngDecimals <= 0 && text.size() >= qsizetype(lngMonth + 1) * lngWidth) {
        FormatSlot(dblValue, lngWidth, lngDecimals, text.data() + qsizetype(lngMonth) * lngWidth);
        return;
    }

    // Slots are overwritten in place; a field text too short for a month's
    // slot takes the slot as a replacement, as it always did.
    QVarLengthArray<QChar, 32> slot(lngWidth);
    auto put = [&](std::int32_t month) {
        const qsizetype at = qsizetype(month) * lngWidth;
        if (text.size() >= at + lngWidth)
            std::copy(slot.cbegin(), slot.cend(), text.data() + at);
        else
            text.replace(at, lngWidth, slot.constData(), lngWidth);
    };
    // Months 0 to `last` all take the slot: written once and then doubled
    // along the text.
    auto putUpTo = [&](std::int32_t last) {
        const qsizetype total = qsizetype(last + 1) * lngWidth;
        if (text.size() < total) {
            for (std::int32_t m = 0; m <= last; ++m) put(m);
            return;
        }
        QChar* d = text.data();
        std::copy(slot.cbegin(), slot.cend(), d);
        for (qsizetype filled = lngWidth; filled < total;) {
            const qsizetype n = std::min(filled, total - filled);
            std::copy(d, d + n, d + filled);
            filled += n;
        }
    };
    auto putValue = [&](std::int32_t month, double value) {
        FormatSlot(value, lngWidth, lngDecimals, slot.data());
        put(month);
    };
    auto slotNumber = [&](std::int32_t month, double& out) {
        return SlotNumberOf(QStringView(text).mid(qsizetype(month) * lngWidth, lngWidth), out);
    };
    FormatSlot(dblValue, lngWidth, lngDecimals, slot.data());
    // The value as its slot reads back (a sum adds what the slot shows).
    double add = 0;
    const bool needAdd = blnAdd;
    if (needAdd) SlotNumberOf(QStringView(slot.constData(), lngWidth), add);

    if (!blnCarryForward) {
        if (!blnAdd) {
            put(lngMonth);
        } else {
            double old = 0;
            slotNumber(lngMonth, old);
            putValue(lngMonth, old + add);
        }
        return;
    }
    if (!blnAdd && !blnKeepSet) {
        putUpTo(lngMonth);
        return;
    }
    for (std::int32_t n = lngMonth; n >= 0; --n) {
        double old = 0;
        if (!slotNumber(n, old) || old == 0) {
            FormatSlot(dblValue, lngWidth, lngDecimals, slot.data());
            putUpTo(n);
            return;
        }
        if (blnAdd) putValue(n, old + add);
    }
}

void clsOZRIReports::SetMonthText(std::int32_t lngMonth, std::int32_t lngField, std::int32_t lngWidth,
                                  const QString& strText, bool blnCarryForward)
{
    if (lngMonth < 0 || lngField <= 0 || std::size_t(lngField) >= m_vntCowMonths.size() || lngWidth <= 0) return;
    if (lngMonth > m_lngMonthsToReturn) {
        if (!blnCarryForward) return;
        lngMonth = m_lngMonthsToReturn;
    }
    QString& text = m_vntCowMonths[std::size_t(lngField)];
    const std::int32_t first = blnCarryForward ? 0 : lngMonth;
    if (text.size() >= qsizetype(lngMonth + 1) * lngWidth) {
        // The usual case: the slots are written in place, the text cut to
        // the width or blank-padded to it.
        const QStringView code = QStringView(strText).trimmed();
        const qsizetype used = std::min<qsizetype>(code.size(), lngWidth);
        QChar* out = text.data();
        for (std::int32_t m = first; m <= lngMonth; ++m) {
            QChar* at = out + qsizetype(m) * lngWidth;
            std::copy(code.begin(), code.begin() + used, at);
            std::fill(at + used, at + lngWidth, QLatin1Char(' '));
        }
        return;
    }
    QString slot = strText.trimmed().leftJustified(lngWidth, QLatin1Char(' '), true);
    if (!blnCarryForward)
        text.replace(lngMonth * lngWidth, lngWidth, slot);
    else
        text.replace(0, (lngMonth + 1) * lngWidth, RepeatString(lngMonth + 1, slot));
}

// ---- Slot writes by field name

namespace {

// Whether two texts of n characters are the same: names are short, so they
// are compared four characters at a time, without a call.
inline bool SameChars(const QChar* a, const QChar* b, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) return false;
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

} // namespace

std::pair<std::int32_t, std::int32_t> clsOZRIReports::FieldSlot(const QString& strField)
{
    // A name's text is looked for where it stood last time first; the text
    // itself decides whether it is that name.  A few places from the one its
    // address picks are tried, so that two names whose addresses pick the
    // same place both stay remembered.
    const QChar* const text = strField.constData();
    const qsizetype size = strField.size();
    const auto at = reinterpret_cast<std::uintptr_t>(text);
    const std::size_t home = ((at >> 1) * 0x9E3779B97F4A7C15ull >> 56) % m_aSlotMemo.size();
    // (The usual case: the name remembered at the place its address picks.)
    {
        const SlotMemo& memo = m_aSlotMemo[home];
        if (memo.at == text && memo.name.size() == size && SameChars(memo.name.constData(), text, size))
            return memo.slot;
    }
    SlotMemo* put = nullptr;
    for (std::size_t k = 0; k < 4; ++k) {
        SlotMemo& memo = m_aSlotMemo[(home + k) % m_aSlotMemo.size()];
        if (memo.at == text) {
            if (memo.name.size() == size && SameChars(memo.name.constData(), text, size)) return memo.slot;
            // Another text now stands where this one stood: its place is taken afresh.
            put = &memo;
            break;
        }
        if (!memo.at) {
            put = &memo;
            break;
        }
    }
    if (!put) put = &m_aSlotMemo[home];
    const auto found = m_mapFieldSlot.constFind(strField);
    const std::pair<std::int32_t, std::int32_t> slot =
        found == m_mapFieldSlot.constEnd() ? std::pair<std::int32_t, std::int32_t>{0, 0} : *found;
    put->at = text;
    put->name = QString(text, size);
    put->slot = slot;
    return slot;
}

void clsOZRIReports::PutMonthValue(const QString& strField, std::int32_t lngMonth, double dblValue, SlotMode mode)
{
    if (lngMonth < 0 || lngMonth > m_lngMonthsToReturn) return;
    const auto [pos, width] = FieldSlot(strField);
    if (pos == 0) return;
    // The usual write, a month's whole number into a slot its text holds,
    // written straight in (as SetMonthValue writes it).
    if (mode == SlotMode::InMonth && pos > 0 && std::size_t(pos) < m_vntCowMonths.size() && width > 0) {
        QString& text = m_vntCowMonths[std::size_t(pos)];
        if (text.size() >= qsizetype(lngMonth + 1) * width) {
            FormatSlot(dblValue, width, 0, text.data() + qsizetype(lngMonth) * width);
            return;
        }
    }
    switch (mode) {
    case SlotMode::InMonth: SetMonthValue(lngMonth, pos, width, dblValue, 0, false, false, false); break;
    case SlotMode::AddInMonth: SetMonthValue(lngMonth, pos, width, dblValue, 0, true, false, false); break;
    case SlotMode::FromMonthOn: SetMonthValue(lngMonth, pos, width, dblValue, 0, false, true, false); break;
    case SlotMode::AddFromMonthOn: SetMonthValue(lngMonth, pos, width, dblValue, 0, true, true, false); break;
    case SlotMode::FromFirstUnsetOn: SetMonthValue(lngMonth, pos, width, dblValue, 0, false, true, true); break;
    }
}

void clsOZRIReports::PutMonthText(const QString& strField, std::int32_t lngMonth, const QString& strText,
                                  bool blnFromMonthOn)
{
    if (lngMonth < 0 || lngMonth > m_lngMonthsToReturn) return;
    const auto [pos, width] = FieldSlot(strField);
    if (pos == 0) return;
    SetMonthText(lngMonth, pos, width, strText, blnFromMonthOn);
}
