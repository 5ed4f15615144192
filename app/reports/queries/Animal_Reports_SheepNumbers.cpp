// The individually recorded sheep on the farm by sex code, followed through
// their movements and sex changes, and an animal's sex before its first change.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace Animal_Reports {

namespace {

// The cell of a sheep sex code (1-7), 0 for any other code.
int SexCell(const QString& sex)
{
    // Without the length test an empty text would be found at position 0 and give cell 1, and "MS"
    // would match inside the list and give cell 2. A single letter gives L 1 and U 7, and an
    // unknown one gives -1 + 1 = 0.
    if (sex.size() != 1) return 0;
    return static_cast<int>(QStringLiteral("LMSGERU").indexOf(sex)) + 1;
}

} // namespace

// Takes the first matching row, which is the earliest change only if the recordset is sorted by
// date within the animal. If there is none, strSex keeps the caller's value, which serves as the
// default. The recordset's position is moved.
void FindFirstOldSex(const jet::RecordsetPtr& rsChanges, std::int32_t lngLSIDNo, QString& strSex)
{
    if (!rsChanges || rsChanges->RecordCount() == 0) return;
    for (rsChanges->MoveFirst(); !rsChanges->EOF_(); rsChanges->MoveNext()) {
        if (vb::NzLng((*rsChanges)(QStringLiteral("LSIDNo"))) == lngLSIDNo) {
            strSex = vb::NzStr((*rsChanges)(QStringLiteral("OldSex")));
            return;
        }
    }
}

// The counts are kept between calls, so later movements do not show until a call with 0 forces a
// recount. That call itself returns 0, as does any cell outside 1 to 7.
std::int32_t IndividualSheepNumbersBySex(int intCell)
{
    static std::int32_t cells[8] = {};
    static bool counted = false;
    if (!counted || intCell == 0) {
        std::fill(std::begin(cells), std::end(cells), 0);
        jet::Database& db = *xavora::g_dbDataSet;
        const QString today = vb::Format(vb::Variant(xavora::g->g_dtmToday), QStringLiteral("dd/mm/yyyy"));
        jet::RecordsetPtr moves =
            db.OpenRecordset(SexChangeQuery(QString(), today, QString(), false, 0), jet::dbOpenSnapshot);
        // No end date is given here, unlike for the movements. An animal whose only change is
        // dated after today is thus still counted under its old sex.
        jet::RecordsetPtr changes =
            db.OpenRecordset(SexChangeQuery(QString(), QString(), QString(), true, 0), jet::dbOpenSnapshot);
        std::int32_t animal = 0;
        QString tracked;
        auto add = [&](const QString& sex, std::int32_t n) {
            if (const int c = SexCell(sex)) cells[c] += n;
        };
        for (; !moves->EOF_(); moves->MoveNext()) {
            auto text = [&](const char* f) { return vb::NzStr((*moves)(QString::fromLatin1(f))); };
            const std::int32_t lsid = static_cast<std::int32_t>(vb::NzLng((*moves)(QStringLiteral("LSIDNo"))));
            // Works only because the rows arrive grouped by animal; a new LSIDNo starts a new
            // history.
            if (lsid != animal) {
                // The animal's sex before its first change, or its sex now.
                animal = lsid;
                tracked = text("LSSex");
                FindFirstOldSex(changes, lsid, tracked);
            }
            const std::int32_t factor = static_cast<std::int32_t>(vb::NzLng((*moves)(QStringLiteral("Factor"))));
            const QString idType = text("MoveIDType"), moveType = text("MoveType");
            const QChar first = idType.isEmpty() ? QChar() : idType.at(0);
            // With tracked at 'L', a 'B' movement of factor 1 raises L to 1. A change to 'E' then
            // takes L back to 0 and raises E to 1, and a later 'Z' movement of factor -1 brings E
            // to 0.
            if (first == QLatin1Char('P') || first == QLatin1Char('Y') || first == QLatin1Char('Z') ||
                (moveType == QLatin1String("M") && idType == QLatin1String("B"))) {
                add(tracked, factor);
            } else if (moveType == QLatin1String("Y")) {
                // The old cell must be reduced before tracked is overwritten, or both steps would
                // hit the new sex.
                add(tracked, -factor);
                tracked = text("NewSex");
                add(tracked, factor);
            }
        }
        moves->Close();
        changes->Close();
        counted = true;
    }
    return intCell >= 1 && intCell <= 7 ? cells[intCell] : 0;
}

// With a recorded change, the result is the sex before it and the date of the change. Without one,
// it is the present sex and the day before the first movement. An animal with no movements at all
// raises an error that names its ear tag.
void GetFirstAgeingSex(std::int32_t lngLSIDNo, QString& strSexOut, vb::Date& dtmDateOut)
{
    jet::Database& db = *xavora::g_dbDataSet;
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT MoveDocNo, MoveDate FROM Movements WHERE MoveLSID = %1 AND MoveType = 'Y' ORDER BY MoveDate, "
                       "MoveID")
            .arg(lngLSIDNo),
        jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        strSexOut = vb::NzStr((*rs)(QStringLiteral("MoveDocNo")));
        dtmDateOut = vb::CDate((*rs)(QStringLiteral("MoveDate")));
        rs->Close();
        return;
    }
    rs->Close();
    rs = db.OpenRecordset(QStringLiteral("SELECT MoveDate FROM Movements WHERE MoveLSID = %1 ORDER BY MoveDate").arg(lngLSIDNo),
                          jet::dbOpenSnapshot);
    if (rs->EOF_()) {
        rs->Close();
        vb::Raise(static_cast<long>(static_cast<std::int32_t>(0x80040032u)), QStringLiteral("GetFirstAgeingSex"),
                  QStringLiteral("No Movement Records Returned for ") +
                      vb::NzStr(xavora::pf->GetLSField(lngLSIDNo, QStringLiteral("LSEarTag"))));
    }
    strSexOut = vb::NzStr(xavora::pf->GetLSField(lngLSIDNo, QStringLiteral("LSSex")));
    // The time is cut off before the day is taken away: a first movement on 10 May at 14:00 gives
    // 9 May. The field must be read before the recordset is closed.
    dtmDateOut = vb::DateOnly(vb::CDate((*rs)(QStringLiteral("MoveDate")))) - 1.0;
    rs->Close();
}

} // namespace Animal_Reports
