// The udder-health engine: completing the herd monthly details of a
// herd-summary run, the figures that depend on a cow's earlier months.
#include "libs/animals/udder/clsOZRIReports.h"

#include "platform/forms/Dialogs.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

// Run this after the cows' events are written. It goes through each cow from the oldest month to
// the latest, carrying figures forward and filling what the events left blank.
void clsOZRIReports::FinalizeArray(const std::function<void()>& incrementProgress)
{
    if (m_strRptType == QLatin1String("BASEDETAIL")) return;
    if (m_strRptType != QLatin1String("HDSUM")) {
        forms::MsgBox(QStringLiteral("Help!"), forms::vbOKOnly);
        return;
    }
    if (!m_dicMonthlyDetails) return;
    const std::int32_t n = m_lngMonthsToReturn;
    const std::int32_t y = m_lngLastYearsMonth;

    // Each field's place and slot width, looked up once for the run.
    struct Slot {
        // pos picks the field's text in m_vntCowMonths, and month m starts at character m * width.
        // A pos of 0 or less means the field is not held: reads find nothing and writes do
        // nothing.
        std::int32_t pos, width;
    };
    auto slot = [this](const char* name) {
        const QString field = QString::fromLatin1(name);
        return Slot{FieldPos(field), FieldWidth(field)};
    };
    const Slot sRecordingDate = slot("RecordingDate"), sCowInHerd = slot("CowInHerd"), sCowInMilk = slot("CowInMilk"),
               sLactationNo = slot("LactationNo"), sLastFullLactDiM = slot("LastFullLactDiM"), sDiM = slot("DiM"),
               sDaysInHerd = slot("DaysInHerd"), sCalvedDate = slot("CalvedDate"),
               sMastitisDaysAtRisk = slot("MastitisDaysAtRisk"), sCalved = slot("Calved"),
               sDaysAtRisk = slot("DaysAtRisk"), sDaysAtRiskDry = slot("DaysAtRiskDry"),
               sDaysAtRiskLactation = slot("DaysAtRiskLactation"), sDaysAtRiskOverall = slot("DaysAtRiskOverall"),
               sCowInMilkAtRec = slot("CowInMilkAtRec");

    // False means no number, which the steps below treat differently from a stored 0.
    auto number = [this](const Slot& s, std::int32_t m, double& out) {
        if (s.pos <= 0) return false;
        const QString& text = m_vntCowMonths[std::size_t(s.pos)];
        const qsizetype at = qsizetype(m) * s.width;
        if (s.width > 0 && at + s.width <= text.size()) {
            // The usual slot, read in place in one pass: digits with blanks
            // before or after them, or blanks alone (no number).
            const char16_t* p = reinterpret_cast<const char16_t*>(text.constData()) + at;
            const qsizetype n = s.width;
            qsizetype i = 0;
            while (i < n && p[i] == u' ') ++i;
            const qsizetype first = i;
            std::int64_t whole = 0;
            for (; i < n && p[i] >= u'0' && p[i] <= u'9'; ++i) whole = whole * 10 + (p[i] - u'0');
            const bool digits = i > first;
            while (i < n && p[i] == u' ') ++i;
            // Anything else in the slot, such as a sign or a decimal point, falls through to
            // SlotNumber.
            if (i == n) {
                if (!digits) return false;
                out = double(whole);
                return true;
            }
        }
        return SlotNumber(text, m * s.width, s.width, out);
    };
    auto value = [&number](const Slot& s, std::int32_t m) {
        double v = 0;
        number(s, m, v);
        return std::int32_t(v);
    };
    auto writePadded = [this](const Slot& s, std::int32_t m, std::int32_t v) {
        if (s.pos <= 0) return;
        QString& text = m_vntCowMonths[std::size_t(s.pos)];
        const qsizetype at = qsizetype(m) * s.width;
        // In a slot of width 3, 45 becomes 045 and 1234 keeps its last digits, 234. Negative
        // values go to SetMonthValue.
        if (v >= 0 && m >= 0 && m <= m_lngMonthsToReturn && s.width > 0 && text.size() >= at + s.width) {
            // The usual slot, wholly inside the text: its last digits,
            // zero-padded, written in place, as a month's value is written.
            QChar* d = text.data() + at;
            std::uint32_t rest = std::uint32_t(v);
            for (qsizetype i = s.width; i-- > 0;) {
                d[i] = QLatin1Char(char('0' + rest % 10));
                rest /= 10;
            }
            return;
        }
        SetMonthValue(m, s.pos, s.width, v, 0, false, false, false);
    };
    // The number's digits from the slot's first character, the rest blank.
    auto writeLeft = [this](const Slot& s, std::int32_t m, std::int32_t v) {
        if (s.pos <= 0) return;
        QString& text = m_vntCowMonths[std::size_t(s.pos)];
        const qsizetype at = qsizetype(m) * s.width;
        if (s.width > 0 && text.size() >= at + s.width) {
            // The usual slot, wholly inside the text: written in place.
            char digits[16];
            const auto written = std::to_chars(digits, digits + sizeof digits, v);
            // A number too long keeps its first digits, unlike in writePadded: 12345 in a slot of
            // width 4 becomes 1234.
            const qsizetype n = std::min<qsizetype>(written.ptr - digits, s.width);
            QChar* d = text.data() + at;
            for (qsizetype i = 0; i < s.width; ++i) d[i] = QLatin1Char(i < n ? digits[i] : ' ');
            return;
        }
        text.replace(m * s.width, s.width, QString::number(v).leftJustified(s.width, QLatin1Char(' '), true));
    };

    for (const vb::Variant& key : m_dicMonthlyDetails->Keys()) {
        // The lambdas above work on this member, so it must hold the cow's texts before any of
        // them is called.
        m_vntCowMonths = StoredCowMonths(*m_dicMonthlyDetails->Find(key));
        // Carried between months: d days in milk, f those of the last full lactation, l lactation
        // number, p the previous recording date, c days at risk before this month. r is this
        // month's days at risk.
        std::int32_t d = 0, f = 0, l = 0, p = 0, r = 0, c = 0;
        for (std::int32_t m = n; m >= 0; --m) {
            const std::int32_t t = value(sRecordingDate, m);
            const bool inHerd = value(sCowInHerd, m) > 0;
            const std::int32_t mk = value(sCowInMilk, m);
            const bool summaryMonth = m == 0 || m == 1 || m == y;
            double v = 0;

            // Days in milk of the last full lactation.
            const std::int32_t lact = value(sLactationNo, m);
            // This must come before DiM is read, while d still holds the earlier month's figure:
            // with d at 305 and the lactation going from 2 to 3, f becomes 305.
            if ((mk == 0 || lact > l) && d > 0) f = d;
            l = lact;
            if (summaryMonth) writePadded(sLastFullLactDiM, m, f);

            if (number(sDiM, m, v)) {
                d = std::int32_t(v);
            } else {
                // Without a stored DiM the days since the previous recording are added: 20 with
                // recordings 30 days apart gives 50.
                if (mk == 1 && p > 0) d += t - p;
                if (summaryMonth) writePadded(sDiM, m, d);
            }

            std::int32_t e = 0;
            if (inHerd && p > 0) e = number(sDaysInHerd, m, v) ? std::int32_t(v) : t - p;
            writePadded(sDaysInHerd, m, e);

            std::int32_t x = e;
            // In a first lactation the days before calving do not count. With recordings on days
            // 100 and 130, calving on day 121 leaves 10 days, and calving after day 130 leaves
            // none.
            if (inHerd && p > 0 && l == 1 && e > 0) {
                const std::int32_t k = value(sCalvedDate, m);
                if (k > p && k <= t)
                    x = t - k + 1;
                else if (k > t)
                    x = 0;
            }
            writePadded(sMastitisDaysAtRisk, m, x);

            if (value(sCalved, m) > 0) r = c = 0;
            if (!inHerd) {
                r = c = 0;
            } else if (number(sDaysAtRisk, m, v)) {
                // Once more than 30 days have been carried, the stored figure is taken one lower:
                // 31 becomes 30.
                r = std::int32_t(v) - (c > 30 ? 1 : 0);
            } else if (mk == 1 && p > 0) {
                r = t - p;
            } else {
                r = c = 0;
            }
            const auto [dry, lactDays] = SplitDaysAtRisk(r, c, m == n);
            writeLeft(sDaysAtRiskDry, m, dry);
            writeLeft(sDaysAtRiskLactation, m, lactDays);

            // A figure already stored, as when she left the herd, stands; only a slot without a
            // number is filled.
            if (!number(sDaysAtRiskOverall, m, v))
                writeLeft(sDaysAtRiskOverall, m, (inHerd && p > 0 && l > 0) ? t - p : 0);

            // Added after the split, which needs the days before this month and this month's days
            // apart.
            c += r;
            // Set last, as the steps above measure from the previous recording. It is 0 in the
            // oldest month, so no gap is counted there.
            p = t;
            if (!inHerd && mk > 0) {
                writePadded(sCowInMilk, m, 0);
                writePadded(sCowInMilkAtRec, m, 0);
            }
        }
        vb::VariantArray months;
        months.reserve(m_vntCowMonths.size());
        for (const QString& text : m_vntCowMonths) months.emplace_back(text);
        // The changes so far are in the working member alone; this stores them under the cow's
        // key.
        m_dicMonthlyDetails->SetItem(key, vb::Variant(std::move(months)));
        if (incrementProgress) incrementProgress();
    }
}
