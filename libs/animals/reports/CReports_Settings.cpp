// The chart settings a chart layout hands the screen, the colour splitter and
// the axis scaler.
#include "libs/animals/reports/CReports.h"

#include "platform/forms/Form.h"
#include "platform/vb/Error.h"

#include <limits>

namespace {

// The pointer comes in by reference, so a missing dictionary is created in the caller's own
// member. One that exists is kept with its contents, and its other holders go on sharing it.
vb::DictionaryPtr& fresh(vb::DictionaryPtr& dic)
{
    if (!dic) dic = std::make_shared<vb::Dictionary>();
    return dic;
}

// The value of an enumeration name, 0 when the screen gave none.
vb::Variant enumValue(const vb::DictionaryPtr& dic, const char* name)
{
    // A null dictionary ends in the same 0 as a missing name, so a caller needs no check of its
    // own.
    const vb::Variant* v = dic ? dic->Find(QString::fromLatin1(name)) : nullptr;
    return v ? vb::Variant(vb::CLng(*v)) : vb::Variant(std::int32_t(0));
}

// One maximum and its divisions (see SetGraphScale).
void scaleOne(std::int32_t& lngMax, std::int32_t& lngScale)
{
    // The rounding runs in 64 bits, so a maximum close to the 32-bit limit can pass it here and be
    // caught by the range test below instead of wrapping.
    const std::int64_t m = lngMax;
    std::int64_t newMax = m;
    std::int64_t scale;
    // Zero and negative maxima land here too: the maximum stays as it was and gets 5 divisions.
    if (m <= 1) {
        scale = 5;
    } else if (m == 2) {
        scale = 10;
    } else if (m <= 20) {
        scale = m;
    } else if (m <= 50) {
        // Rounds up to a multiple of 5 with one division per 5: 23 gives 27 / 5 * 5 = 25 and 5
        // divisions.
        newMax = (m + 4) / 5 * 5;
        scale = newMax / 5;
    } else {
        // Rounds up to a multiple of 10 with one division per 10: 87 becomes 90 with 9 divisions.
        newMax = (m + 9) / 10 * 10;
        scale = newMax / 10;
        // Past 15 divisions the count is held at 15 and the maximum moves to the next multiple of
        // 15, so each division stays whole. 163 is first 170 with 17 divisions, then 170 - 5 + 15
        // = 180, or 12 per division. An exact multiple moves up as well: 300 becomes 315.
        if (scale > 15) {
            scale = 15;
            newMax = newMax - newMax % 15 + 15;
        }
    }
    // Raised before either reference is written, so a failing pair keeps its old values.
    if (newMax > std::numeric_limits<std::int32_t>::max()) vb::Raise(6, QStringLiteral("SetGraphScale"));
    lngMax = static_cast<std::int32_t>(newMax);
    lngScale = static_cast<std::int32_t>(scale);
}

} // namespace

// Can be called again to go back to the defaults. The three name lookups have to be filled first,
// because the settings below take their enumeration values from them.
void CReports::SetDefaultChartSettings()
{
    fresh(m_dicChartType);
    fresh(m_dicAxisOrientation);
    fresh(m_dicLegendLocation);
    if (m_helper) {
        m_helper->Helper_InitChartType(m_dicChartType);
        m_helper->Helper_InitAxisOrientation(m_dicAxisOrientation);
        m_helper->Helper_InitLegendLocation(m_dicLegendLocation);
    }
    // The dictionary is emptied, not replaced, so whoever already holds it sees the new defaults.
    fresh(m_dicChartSettings)->RemoveAll();
    vb::Dictionary& d = *m_dicChartSettings;
    // The chart control to draw into, by its name on the screen.
    d.Add(QStringLiteral("CHART"), QStringLiteral("graReport"));
    d.Add(QStringLiteral("CHARTTYPE"), enumValue(m_dicChartType, "2DBAR"));
    vb::VariantArray nine;
    for (std::int32_t i = 1; i <= 9; ++i) nine.emplace_back(i);
    d.Add(QStringLiteral("CHARTDATA"), vb::Variant(std::move(nine)));
    d.Add(QStringLiteral("CHARTTITLE"), QString());
    d.Add(QStringLiteral("CHARTXAXISTITLE"), QString());
    d.Add(QStringLiteral("CHARTYAXISTITLE"), QString());
    d.Add(QStringLiteral("CHARTFORREPORT"), false);
    d.Add(QStringLiteral("CHARTSHOWLEGEND"), false);
    for (int i = 1; i <= 6; ++i) d.Add(QStringLiteral("CHARTLEGENDTEXT%1").arg(i), QString());
    d.Add(QStringLiteral("CHARTVALUESCALEAUTO"), true);
    d.Add(QStringLiteral("CHARTVALUESCALEMIN"), 0.0);
    d.Add(QStringLiteral("CHARTVALUESCALEMAX"), 10.0);
    d.Add(QStringLiteral("CHARTVALUESCALEMINOR"), std::int32_t(0));
    d.Add(QStringLiteral("CHARTVALUESCALEMAJOR"), std::int32_t(1));
    d.Add(QStringLiteral("CHARTXAXISORIENTATION"), enumValue(m_dicAxisOrientation, "HORIZONTAL"));
    d.Add(QStringLiteral("CHARTYAXISORIENTATION"), enumValue(m_dicAxisOrientation, "UP"));
    d.Add(QStringLiteral("CHARTLEGENDLOCATION"), enumValue(m_dicLegendLocation, "TOPRIGHT"));
    d.Add(QStringLiteral("CHARTSHOWY2AXIS"), false);
    d.Add(QStringLiteral("CHARTY2AXISTITLE"), QString());
    d.Add(QStringLiteral("CHARTVALUESCALEAUTOY2"), true);
    d.Add(QStringLiteral("CHARTVALUESCALEMINY2"), 0.0);
    d.Add(QStringLiteral("CHARTVALUESCALEMAXY2"), 10.0);
    d.Add(QStringLiteral("CHARTVALUESCALEMINORY2"), std::int32_t(0));
    d.Add(QStringLiteral("CHARTVALUESCALEMAJORY2"), std::int32_t(1));
    d.Add(QStringLiteral("CHARTAXISORIENTATIONY2"), enumValue(m_dicAxisOrientation, "UP"));
    d.Add(QStringLiteral("CHARTNOSCRUBSERIES"), QString());
    d.Add(QStringLiteral("CHARTDONTSETGRAPHDATA"), false);
}

void CReports::GetRGBFromColour(std::int32_t lngColour, std::int32_t& lngRed, std::int32_t& lngGreen,
                                std::int32_t& lngBlue)
{
    // Red sits in the lowest byte, so the hex text reads blue, green, red. 255 gives "000000FF",
    // cut to "0000FF": blue 0, green 0, red 255. The unsigned cast turns a negative colour into
    // eight hex digits without a minus sign, and the cut to six drops the top byte.
    const QString hex = (QStringLiteral("000000") +
                         QString::number(static_cast<std::uint32_t>(lngColour), 16).toUpper()).right(6);
    lngBlue = hex.mid(0, 2).toInt(nullptr, 16);
    lngGreen = hex.mid(2, 2).toInt(nullptr, 16);
    lngRed = hex.mid(4, 2).toInt(nullptr, 16);
}

void CReports::SetGraphScale(std::int32_t& lngMax1, std::int32_t& lngScale1, std::int32_t& lngMax2,
                             std::int32_t& lngScale2)
{
    // The axes are scaled independently. If the second overflows, the first pair has already been
    // changed.
    scaleOne(lngMax1, lngScale1);
    scaleOne(lngMax2, lngScale2);
}
