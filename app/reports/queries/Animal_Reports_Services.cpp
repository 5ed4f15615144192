// Look-ups of services and fertility events of one animal.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace Animal_Reports {

namespace {

struct Service {
    // A date serial cut to the whole day, so subtracting two of them gives a number of days
    // without fractions from stored times.
    double day = 0;
    QString kind;              // "R" natural service, "U" embryo transfer, "I" insemination
    std::int32_t sire = 0;     // DSAddInfo1 of the bull's, the sire's or the semen's item
    std::int32_t donor = 0;    // UseLSSize of an embryo transfer
    double semenDays = 0;      // DSMilkQDays of a semen item
};

} // namespace

// Loads the animal's calvings and services, scores each candidate and fills the outputs from the
// lowest score. When nothing matches, only blnNaturalOut is set, to true, and lngDonorOut is
// otherwise written for embryo transfers alone. Callers must therefore set starting values for the
// outputs themselves.
void FindMatchingService(std::int32_t lngLSIDNo, vb::Date dtmDate, std::int32_t& lngSireOut, std::int32_t& lngDonorOut,
                         int intMode, std::int32_t intWeeksPregnant, bool& blnNaturalOut, vb::Date& dtmExpectedOut,
                         std::int32_t& lngWeeksOut)
{
    auto& g = *xavora::g;
    jet::Database& db = *g.DBDll;
    const double d = std::floor(dtmDate.serial);
    const QString type = vb::NzStr(xavora::pf->GetLSField(lngLSIDNo, QStringLiteral("LSIDType")));
    const vb::Variant key(type.left(1));
    // The gestation length is looked up by the first letter of the animal's type. A letter missing
    // from the dictionary gives 0, which makes the expected date the service day, plus the semen
    // days of an insemination.
    const double gestation = g.g_dicGest->Exists(key) ? vb::NzDbl(g.g_dicGest->Item(key)) : 0.0;

    std::vector<double> calvings;
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Usage.UseDate FROM Usage INNER JOIN Deadstock ON "
                                                  "Usage.UseDSID = Deadstock.DSIDNo WHERE Usage.UseLSID = %1 AND "
                                                  "Usage.UseType = 'U' AND Deadstock.DSFixed = 'B'")
                                       .arg(lngLSIDNo),
                                   jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) calvings.push_back(std::floor(vb::CDate(rs->Fields(0).Value()).serial));
        rs->Close();
    }
    // Counts strictly later calvings, so a calving on the given day itself is not included.
    auto calvingsAfter = [&](double day) {
        long n = 0;
        for (double c : calvings) n += c > day ? 1 : 0;
        return n;
    };

    std::vector<Service> services;
    {
        auto rs = db.OpenRecordset(
            QStringLiteral("SELECT Usage.UseDate, Usage.UseDSIDType, Usage.UseLSSize, Deadstock.DSFixed, "
                           "Deadstock.DSAddInfo1, Deadstock.DSMilkQDays, SireItem.DSAddInfo1 AS SireID "
                           "FROM (Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo) "
                           "LEFT JOIN Deadstock AS SireItem ON Usage.UseDSLoc = SireItem.DSIDNo "
                           "WHERE Usage.UseLSID = %1 AND Usage.UseType = 'U' AND (Usage.UseDSIDType = 'ZI' OR "
                           "Deadstock.DSFixed IN ('R', 'U')) ORDER BY Usage.UseDate, Usage.UseID")
                .arg(lngLSIDNo),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            auto v = [&](const char* n) { return rs->Fields(QString::fromLatin1(n)).Value(); };
            Service s;
            s.day = std::floor(vb::CDate(v("UseDate")).serial);
            const QString fixed = vb::NzStr(v("DSFixed")).trimmed();
            // For a ZI usage the used item is the semen, so the sire stands on that item. For the
            // other kinds the sire is found through the item named in UseDSLoc, joined as
            // SireItem, and is 0 when there is none.
            if (vb::NzStr(v("UseDSIDType")).trimmed() == QLatin1String("ZI")) {
                s.kind = QStringLiteral("I");
                s.sire = vb::NzLng(v("DSAddInfo1"));
                s.semenDays = vb::NzDbl(v("DSMilkQDays"));
            } else {
                s.kind = fixed;
                s.sire = vb::NzLng(v("SireID"));
                s.donor = vb::NzLng(v("UseLSSize"));
            }
            services.push_back(s);
        }
        rs->Close();
    }

    // The candidates: no calving between the service and the date; in mode 2
    // only services before the date.  Ties go to the earlier service.
    const long afterDate = calvingsAfter(d);
    const Service* best = nullptr;
    double bestScore = 0;
    for (const Service& s : services) {
        // Equal counts mean that no calving lies between the two days. With calvings on days 100
        // and 500 and a date of 480, a service on day 200 has one later calving, as the date has,
        // and stays; a service on day 50 has two and is passed over.
        if (calvingsAfter(s.day) != afterDate) continue;
        if (intMode == 2 && !(s.day < d)) continue;
        const double expected = gestation + (s.kind == QLatin1String("I") ? s.semenDays : 0.0);
        double score = 0;
        // The lowest score wins. In mode 0, with 280 days expected, a service 275 days before the
        // date scores 5 and beats one 290 days before, which scores 10. Mode 1 measures against
        // the weeks pregnant instead, so 10 weeks means 70 days. Any other mode negates the day,
        // which makes the latest service the lowest.
        if (intMode == 0) score = std::abs((d - s.day) - expected);
        else if (intMode == 1) score = std::abs((d - s.day) - 7.0 * intWeeksPregnant);
        else score = -s.day;
        if (!best || score < bestScore) {
            best = &s;
            bestScore = score;
        }
    }
    if (!best) {
        blnNaturalOut = true;
        return;
    }
    blnNaturalOut = best->kind == QLatin1String("R");
    lngSireOut = best->sire;
    if (best->kind == QLatin1String("U")) lngDonorOut = best->donor;
    dtmExpectedOut = vb::Date(best->day + gestation + (best->kind == QLatin1String("I") ? best->semenDays : 0.0));
    // As in VB, "ww" counts the Sundays passed and not full spans of seven days: from a Saturday
    // to the next day is already 1.
    lngWeeksOut = static_cast<std::int32_t>(vb::DateDiff(QStringLiteral("ww"), vb::Date(best->day), vb::Date(d), 1));
}

} // namespace Animal_Reports
