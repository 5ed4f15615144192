// Fertility report date windows: report codes to windows of days around the
// working date, and the offsets kept in memory against the days a settings
// screen shows.
#include "libs/shared/helpers/PublicFunctions.h"

#include "platform/vb/Error.h"

// A code in the list takes its window from the stored day offsets; the others have fixed windows,
// and an unknown code gives today for both ends.
void PublicFunctions::FertilitySetDatesFromTo(const QString& strRptTypeIn, vb::Date& dtmFromOut,
                                              vb::Date& dtmToOut)
{
    // The position in this list plus one is the slot number, from FTNB = 1 to SFET = 11. The same
    // numbers are the keys of the stored offsets and the cases of the view conversion, so the
    // order must not change.
    static const QStringList slotCodes = {
        QStringLiteral("FTNB"), QStringLiteral("FTNS"), QStringLiteral("FTRL"), QStringLiteral("FTPD"),
        QStringLiteral("FDDD"), QStringLiteral("FDDC"), QStringLiteral("FTDC"), QStringLiteral("SFNS"),
        QStringLiteral("SFPD"), QStringLiteral("SFDL"), QStringLiteral("SFET")};
    const vb::Date today = g ? g->g_dtmToday : vb::Date();
    const int slot = slotCodes.indexOf(strRptTypeIn);  // exact, case matters
    if (slot >= 0) {
        FertRptDefsSetDatesFromOffsetDays(slot + 1, today, dtmFromOut, dtmToOut);
        return;
    }
    // Int drops the time of day, so the fixed windows begin and end on whole dates. The slot
    // windows add their offsets to today as it stands.
    const double day = vb::Int(today.serial);
    if (strRptTypeIn == QLatin1String("FTHL") || strRptTypeIn == QLatin1String("SFFL")
        || strRptTypeIn == QLatin1String("FTVA")) {
        dtmFromOut = vb::Date(day - 365);
        dtmToOut = vb::Date(day + 365);
    } else if (strRptTypeIn == QLatin1String("SVPF") || strRptTypeIn == QLatin1String("SSVP")) {
        dtmFromOut = vb::Date(day - 365);
        dtmToOut = vb::Date(day);
    } else {
        dtmFromOut = vb::Date(day);
        dtmToOut = vb::Date(day);
    }
}

vb::Date PublicFunctions::FertilitySetDateFrom(const QString& strReportTypeIn)
{
    vb::Date from, to;
    FertilitySetDatesFromTo(strReportTypeIn, from, to);
    return from;
}

vb::Date PublicFunctions::FertilitySetDateTo(const QString& strReportTypeIn)
{
    vb::Date from, to;
    FertilitySetDatesFromTo(strReportTypeIn, from, to);
    return to;
}

// Offsets are signed days: -10 and 5 give a window from ten days before dtmTodayIn to five days
// after it.
void PublicFunctions::FertRptDefsSetDatesFromOffsetDays(std::int32_t lngIndexIn, vb::Date dtmTodayIn,
                                                        vb::Date& dtmFromOut, vb::Date& dtmToOut)
{
    const std::int32_t start = GetFertDefDays(lngIndexIn, 1);
    const std::int32_t end = GetFertDefDays(lngIndexIn, 2);
    dtmFromOut = dtmTodayIn + double(start);
    dtmToOut = dtmTodayIn + double(end);
}

// The stored offsets count backwards as negative days, while the view shows most of them as
// positive. In the default case -60 to -20 becomes 20 to 60: the signs change and the ends swap,
// so the smaller number stays first. Slots 7 and 10 change only the start, and slots 5 and 6 are
// copied.
void PublicFunctions::FertRptDefsSetViewDaysFromOffsetDays(const FertDaysTable& in, FertDaysTable& out)
{
    for (int slot = 1; slot <= 11; ++slot) {
        switch (slot) {
        case 5:
        case 6:
            out[slot][1] = in[slot][1];
            out[slot][2] = in[slot][2];
            break;
        case 7:
        case 10:
            out[slot][1] = -in[slot][1];
            out[slot][2] = in[slot][2];
            break;
        default: {
            // Both values are read before either is written, so in and out may be the same table.
            const std::int32_t a = in[slot][1], b = in[slot][2];
            out[slot][1] = -b;
            out[slot][2] = -a;
        }
        }
    }
}

void PublicFunctions::FertRptDefsSetOffsetDaysFromViewDays(const FertDaysTable& in, FertDaysTable& out)
{
    // Each case undoes itself when applied twice (20 to 60 turns back into -60 to -20), so one
    // conversion serves both directions.
    FertRptDefsSetViewDaysFromOffsetDays(in, out);
}

std::int32_t PublicFunctions::GetFertDefDays(std::int32_t lngIndexIn, std::int32_t lngFromToIn)
{
    // Each item holds the start offset at index 1 and the end offset at index 2.
    if (!g) vb::Raise(91);
    const vb::Variant* item = g->g_dicFertDefDays->Find(vb::Variant(lngIndexIn));
    // A missing slot, an item that is not an array, or an end other than 1 or 2 raises error 13, a
    // type mismatch. A missing g raises 91 before this.
    if (!item || !item->IsArray() || lngFromToIn < 1 || lngFromToIn > 2) vb::Raise(13);
    const vb::VariantArray& arr = item->ArrayRef();
    if (static_cast<std::int32_t>(arr.size()) <= lngFromToIn) vb::Raise(13);
    return arr[size_t(lngFromToIn)].ToLong();
}
