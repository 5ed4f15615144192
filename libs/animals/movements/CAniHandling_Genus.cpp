// The breeding company's data files: GMS, one line per cow that has calved
// with her production in the current lactation, and RMS, one line per
// service since her last calving with its pregnancy status.  Each source is
// read once in animal order and walked in step with the cow list.
#include "libs/animals/fertility/CAniHandling.h"

#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CFertility.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace {
namespace genusfile {

const char* const kSource = "CAniHandling.ExportGenusDataFile";

// A value as a field of the file: commas and line breaks would break the
// line into more fields or lines, so they become blanks.
QString Field(const QString& text)
{
    QString s = text;
    for (QChar& c : s)
        if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return s;
}
// Null, as from an outer join that found nothing, becomes an empty field.
QString Field(const vb::Variant& v) { return Field(vb::NzStr(v)); }
// A zero date is not treated apart, so a caller wanting a blank field must test for it first.
QString Dmy(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy")); }

// The order matches f[0] to f[18] in the GMS branch; a column added here needs its index moved
// there too.
const QStringList kGmsHeadings{"Name", "Address", "LineNumber", "Animal Eartag", "AnimalsHbn", "DateOfBirth", "SireHbn",
                               "SireName", "Mgs Hbn", "MgsSireName", "CurrentLactation", "CalvingDate", "ProdIndex",
                               "Yield", "ButterFatPercent", "ProteinPercent", "CellCount", "TestDate",
                               "PreviousLactProdIndex"};
// Columns 0 to 8 describe the cow, 9 to 13 her test day and 14 to 18 one service. The RMS branch
// relies on these ranges when it copies and joins rows.
const QStringList kRmsHeadings{"FeedDate", "Name", "Address", "LineNumber", "Animal Eartag", "AnimalsHbn", "DateOfBirth",
                               "CurrentLactation", "CalvingDate", "Yield", "ButterFatPercent", "ProteinPercent",
                               "CellCount", "TestDate", "Serve date", "Serve Sire Name", "Serve Sire HBN",
                               "Sevice Number", "Current PD Status"};

// A recordset's field read through a reference taken once.
struct Cursor {
    jet::RecordsetPtr rs;
    bool AtEnd() const { return rs->EOF_(); }
    // Reads from the row the recordset stands on at that moment, so a value needed after a move
    // must be taken before it.
    vb::Variant operator()(const char* name) const { return rs->Fields(QString::fromLatin1(name)).Value(); }
    void Rewind()
    {
        // BOF and EOF are both true only for an empty recordset, where MoveFirst would raise an
        // error.
        if (!(rs->BOF_() && rs->EOF_())) rs->MoveFirst();
    }
};

} // namespace genusfile
} // namespace

// Returns false only for a wrong type letter; a missing data set raises an error instead. With no
// cow to report, the file still gets its heading line and the result is true. An empty strFileName
// means the name of the current data set is used.
bool CAniHandling::ExportGenusDataFile(const QString& strFileType, const QString& strFolder, vb::Date dtmFileDate,
                                       const QString& strEnterprise, const QString& strFileName)
{
    using genusfile::Cursor;
    using genusfile::Dmy;
    using genusfile::Field;
    using ulvshared::SqlQuote;
    const QString source = QString::fromLatin1(genusfile::kSource);
    const QString type = strFileType.toUpper();
    auto gp = ulvanimals::g;
    // 1. The type letter.
    if (type != QLatin1String("G") && type != QLatin1String("R") && type != QLatin1String("B")) {
        forms::MsgBox(QStringLiteral("File type must be 'G' - GMS, 'R' - RMS Or 'B' - Both!"), forms::vbExclamation,
                      gp ? gp->g_strProgName : QString());
        return false;
    }
    // Checked after the type letter, so a wrong letter is reported even with no data set open.
    if (!gp || !gp->DBDll) vb::Raise(91, source, QStringLiteral("No data set is open"));
    Declarations& g = *gp;
    jet::Database& db = *g.DBDll;
    // The queries select by the first letter of the enterprise only; the full type is compared
    // later, cow by cow.
    const QString species = ulvshared::SqlEscape(strEnterprise.left(1));
    const QString fileDate = ulvshared::SqlDateTime(dtmFileDate);
    const QString stem = strFileName.isEmpty() ? g.g_strCurrentDataSet : strFileName;
    auto snapshot = [&](const QString& sql) { return Cursor{db.OpenRecordset(sql, jet::dbOpenSnapshot)}; };

    // 2. The fertility engine.
    CFertility fert;
    // The engine is initialised once and then reset for each cow with InitialiseAnimal.
    fert.Init_Class();

    // 3. The placeholder sire.
    std::int32_t unknownSire = 0;
    {
        Cursor c = snapshot(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE UCase(Trim(LSEarTag)) = 'UNKNOWN SIRE' AND "
                                           "LSIDType LIKE '%1*' AND LSDeleteInd = 'R'").arg(species));
        // Without such a row the number stays 0 and goes into the cow query as that.
        if (!c.AtEnd()) unknownSire = vb::NzLng(c("LSIDNo"));
        c.rs->Close();
    }
    // 4. The farm's name and address.
    QString farmName, farmAddress;
    {
        Cursor c = snapshot(QStringLiteral("SELECT Customers.NABusName, Customers.NAAdd1 FROM StockTypes LEFT JOIN Customers "
                                           "ON StockTypes.STNAID = Customers.NAID WHERE StockTypes.STType = ") +
                            SqlQuote(strEnterprise));
        // A stock type row is enough to settle the name: if it has no matching customer, both
        // fields stay blank. The home business is used only when the enterprise has no stock type
        // row.
        if (!c.AtEnd()) {
            farmName = vb::NzStr(c("NABusName"));
            farmAddress = vb::NzStr(c("NAAdd1"));
        } else if (g.C_customerFunctions) {
            farmName = g.C_customerFunctions->NA_GetNAField(g.g_lngHomeNAID, QStringLiteral("NABusName"));
            farmAddress = g.C_customerFunctions->NA_GetNAField(g.g_lngHomeNAID, QStringLiteral("NAAdd1"));
        }
        c.rs->Close();
    }
    // 5. The cows; 6. their fertility events; 7. calvings and dry-offs; 8. movements; 9. milk recordings.
    const QString unknown = QString::number(unknownSire);
    // The order by LSIDNo carries the whole walk, as the other sources move forward in step with
    // it. Sire columns are blanked where the sire is missing or is the placeholder. Only animals
    // whose sex code maps to F are kept, which also drops those with no match in Sex.
    Cursor cows = snapshot(
        QStringLiteral(
            "SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, Livestock.LSMgtCode, Livestock.LSEID, "
            "Livestock.LSSex, Sex.SexReal, Livestock.LSBreed, Livestock.LSName, Livestock.LSPedNo, Livestock.LSDOB, "
            "iif(IsNull(Sire.LSIDNo) OR Sire.LSIDNo = %2, '', Sire.LSName) AS SireName, "
            "iif(IsNull(Sire.LSIDNo) OR Sire.LSIDNo = %2, '', Sire.LSPedNo) AS SirePedNo, "
            "iif(IsNull(DamSire.LSIDNo) OR DamSire.LSIDNo = %2, '', DamSire.LSName) AS DamSireName, "
            "iif(IsNull(DamSire.LSIDNo) OR DamSire.LSIDNo = %2, '', DamSire.LSPedNo) AS DamSirePedNo "
            "FROM ((((Livestock LEFT JOIN Sex ON (Left(Livestock.LSIDType, 1) = Sex.SexAT AND Livestock.LSSex = Sex.Sex)) "
            "LEFT JOIN Livestock AS Sire ON Livestock.LSSireID = Sire.LSIDNo) "
            "LEFT JOIN Livestock AS Dam ON Livestock.LSGenDamID = Dam.LSIDNo) "
            "LEFT JOIN Livestock AS DamSire ON Dam.LSSireID = DamSire.LSIDNo) "
            "WHERE Livestock.LSIDType LIKE '%1*' AND Livestock.LSDeleteInd <> 'R' AND Sex.SexReal = 'F' "
            "ORDER BY Livestock.LSIDNo")
            .arg(species, unknown));
    // This has to run before the recordset is fetched on the next line. The walk needs its rows in
    // animal order, like those of the other sources.
    fert.CreateFertilityRecordset(0, strEnterprise.left(1), QString(), vb::CStr(vb::Variant(dtmFileDate)), QString(),
                                  false, true);
    Cursor events{fert.FertilityRecordset()};
    // B is a calving and D a dry-off. Sorting by DSFixed last puts a calving before a dry-off on
    // the same day, so the dry-off still stands afterwards.
    Cursor calvings = snapshot(QStringLiteral("SELECT Usage.UseLSID, Usage.UseDate, Deadstock.DSFixed FROM Usage LEFT JOIN "
                                              "Deadstock ON Usage.UseDSID = Deadstock.DSIDNo WHERE Usage.UseLSIDType LIKE "
                                              "'%1*' AND Deadstock.DSFixed IN ('B', 'D') AND Usage.UseDate <= %2 "
                                              "ORDER BY Usage.UseLSID, Usage.UseDate, Deadstock.DSFixed")
                                   .arg(species, fileDate));
    // Sorting by the letter last puts an arrival, B or P, before an exit, Y or Z, on the same day.
    // A cow that came and went that day therefore ends up as gone.
    Cursor moves = snapshot(QStringLiteral("SELECT MoveDate, MoveLSID, MoveLSIDType, MoveIDType, MoveDestination, MoveInvID, "
                                           "MoveDocNo FROM Movements WHERE MoveLSIDType LIKE '%1*' AND MoveType = 'M' AND "
                                           "Left(MoveIDType, 1) IN ('B', 'P', 'I', 'Y', 'Z') AND MoveDate <= %2 "
                                           "ORDER BY MoveLSID, MoveDate, Left(MoveIDType, 1)")
                                .arg(species, fileDate));
    // IORD is 1 when at least two of yield, fat, protein and lactose are above zero. QORD is 1
    // when there is a cell count but no fat, protein or lactose, whatever the yield. A yield with
    // only a cell count thus has IORD 0 and QORD 1.
    Cursor milk = snapshot(
        QStringLiteral("SELECT MilkAn.*, iif(Nz(MAQty1, 0) + Nz(MAQty2, 0) + Nz(MAQty3, 0) > 0, 1, 0) AS GoodYield, "
                       "iif(Nz(MAFat, 0) > 0, 1, 0) AS GoodFat, iif(Nz(MAProtein, 0) > 0, 1, 0) AS GoodProtein, "
                       "iif(Nz(MALactose, 0) > 0, 1, 0) AS GoodLactose, iif(Nz(MACellCount, 0) > 0, 1, 0) AS GoodCell, "
                       "iif(iif(Nz(MAQty1, 0) + Nz(MAQty2, 0) + Nz(MAQty3, 0) > 0, 1, 0) + iif(Nz(MAFat, 0) > 0, 1, 0) + "
                       "iif(Nz(MAProtein, 0) > 0, 1, 0) + iif(Nz(MALactose, 0) > 0, 1, 0) >= 2, 1, 0) AS IORD, "
                       "iif(iif(Nz(MAFat, 0) > 0, 1, 0) + iif(Nz(MAProtein, 0) > 0, 1, 0) + iif(Nz(MALactose, 0) > 0, 1, 0) = 0 "
                       "AND Nz(MACellCount, 0) > 0, 1, 0) AS QORD FROM MilkAn WHERE MADate <= %1 ORDER BY MALSID, MADate")
            .arg(fileDate));
    // 10. The herd's recording dates.
    std::shared_ptr<jet::ado::Recordset> dates = GetMilkRecordingDatesRS(strEnterprise, true, false, false);
    // While this is false, both files leave their milk columns empty.
    bool haveDates = false;
    vb::Date latest;
    if (ulvanimals::DAO_ADO && ulvanimals::DAO_ADO->ADORecordsExistNew(dates)) {
        // The last row is the latest date only because of this sort.
        dates->setSort(QStringLiteral("MADate ASC"));
        dates->MoveLast();
        latest = vb::CDate(dates->Fields(QStringLiteral("MADate")).Value());
        dates->MoveFirst();
        haveDates = true;
    }

    // 11. The passes.
    struct CowState {
        // A zero date means none. An arrival after an exit clears the exit, so the pair describes
        // the latest stay.
        vb::Date arrival, exit, calving, dryOff;
        QString lastType;
        // Counts the calvings read up to the file date, not a number stored on the animal.
        std::int32_t lactation = 0;
    };
    // Both passes share the cursors opened above, and each leaves them moved forward. Only cows is
    // rewound inside; the caller must rewind the others between passes.
    auto pass = [&](bool gms) {
        QStringList lines;
        lines << (gms ? genusfile::kGmsHeadings : genusfile::kRmsHeadings).join(QLatin1Char(','));
        cows.Rewind();
        for (; !cows.AtEnd(); cows.rs->MoveNext()) {
            const std::int32_t id = vb::NzLng(cows("LSIDNo"));
            const vb::Date dob = vb::CDate(cows("LSDOB"));
            CowState s;
            // Her birth date stands for "not calved yet", which the GMS branch tests for.
            s.calving = dob;
            // Her movements, calvings and dry-offs up to the file date.
            for (; !moves.AtEnd() && vb::NzLng(moves("MoveLSID")) <= id; moves.rs->MoveNext()) {
                // Rows of animals not in the cow list are passed over here. For cow 12 with rows
                // for 10, 12 and 15, the 10 is skipped, the 12 is used and the cursor waits on 15.
                if (vb::NzLng(moves("MoveLSID")) < id) continue;
                const vb::Date when = vb::CDate(moves("MoveDate"));
                if (when > dtmFileDate) break;
                // Taken from movements of each kind selected, including I, which changes neither
                // arrival nor exit.
                s.lastType = vb::NzStr(moves("MoveLSIDType"));
                const QString kind = vb::NzStr(moves("MoveIDType")).left(1);
                if (kind == QLatin1String("B") || kind == QLatin1String("P")) {
                    s.arrival = when;
                    // A cow bought back after leaving is present again.
                    s.exit = vb::Date();
                } else if ((kind == QLatin1String("Y") || kind == QLatin1String("Z")) && s.arrival.serial != 0) {
                    s.exit = when;
                }
            }
            for (; !calvings.AtEnd() && vb::NzLng(calvings("UseLSID")) <= id; calvings.rs->MoveNext()) {
                if (vb::NzLng(calvings("UseLSID")) < id) continue;
                const vb::Date when = vb::CDate(calvings("UseDate"));
                if (when > dtmFileDate) break;
                if (vb::NzStr(calvings("DSFixed")) == QLatin1String("B")) {
                    s.calving = when;
                    // A new calving ends the dry period. Calving, dry-off, calving gives lactation
                    // 2 with no dry-off date.
                    s.dryOff = vb::Date();
                    ++s.lactation;
                } else {
                    s.dryOff = when;
                }
            }
            while (!events.AtEnd() && vb::NzLng(events("UseLSID")) < id) events.rs->MoveNext();
            while (!milk.AtEnd() && vb::NzLng(milk("MALSID")) < id) milk.rs->MoveNext();
            // Done for each cow before the herd tests below, so no services carry over from the
            // one before.
            fert.InitialiseAnimal(id, dob, vb::NzStr(cows("LSEarTag")), vb::NzStr(cows("LSMgtCode")),
                                  vb::NzStr(cows("SexReal")), vb::NzStr(cows("LSIDType")), vb::NzStr(cows("LSBreed")), true);
            // The GMS branch moves this list forward to a cow's own start date, and the next cow
            // may start earlier.
            if (haveDates) dates->MoveFirst();
            // In the enterprise's herd on the file date.
            if (s.arrival.serial == 0 || s.arrival > dtmFileDate) continue;
            // A cow leaving on the file date itself still counts as in the herd. Events and milk
            // rows left unread by these skips are passed over when the next cow is reached.
            if (s.exit.serial != 0 && s.exit < dtmFileDate) continue;
            if (s.lastType != strEnterprise) continue;

            if (gms) {
                // GMS lists only cows that have calved.
                if (s.calving == dob) continue;
                QStringList f(19);
                f[0] = Field(farmName);
                f[1] = Field(farmAddress);
                f[2] = Field(cows("LSMgtCode"));
                f[3] = Field(cows("LSEarTag"));
                f[4] = Field(cows("LSPedNo"));
                f[5] = Dmy(dob);
                f[6] = Field(cows("SirePedNo"));
                f[7] = Field(cows("SireName"));
                f[8] = Field(cows("DamSirePedNo"));
                f[9] = Field(cows("DamSireName"));
                f[10] = QString::number(s.lactation);
                f[11] = Dmy(s.calving);
                if (haveDates) {
                    // Milk counts from the later of calving and arrival: calved on 1 March and
                    // bought on 1 June, she starts on 1 June.
                    const vb::Date start = s.calving > s.arrival ? s.calving : s.arrival;
                    // The period ends at the dry-off, or at the file date while she is in milk,
                    // and never after her exit.
                    vb::Date end = s.dryOff.serial != 0 ? s.dryOff : dtmFileDate;
                    if (s.exit.serial != 0 && end > s.exit) end = s.exit;
                    while (!dates->EOF_() && vb::CDate(dates->Fields(QStringLiteral("MADate")).Value()) < start) dates->MoveNext();
                    // The cow's rows before the period are stepped over, so that both cursors
                    // stand at its start when they are handed on.
                    while (!milk.AtEnd() && vb::NzLng(milk("MALSID")) == id && vb::CDate(milk("MADate")) < start)
                        milk.rs->MoveNext();
                    // Without a herd date and a row of her own from the start on, her yield, test
                    // results and test date stay blank instead of showing zeros.
                    if (!dates->EOF_() && !milk.AtEnd() && vb::NzLng(milk("MALSID")) == id &&
                        vb::CDate(milk("MADate")) >= start) {
                        float kgDay = 0, fat = 0, protein = 0;
                        std::int32_t cells = 0;
                        // The totals come back through the pointers, and a null marks a result not
                        // wanted. The dates and milk cursors are passed as they stand, so their
                        // position matters.
                        GetCowLactationMilkDetails(id, vb::NzStr(cows("LSIDType")), start, end, nullptr, nullptr, &kgDay,
                                                   nullptr, &fat, &protein, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, false, nullptr, false, nullptr, false,
                                                   dates, milk.rs, nullptr, nullptr, nullptr, &cells);
                        f[13] = vb::Format(vb::Variant(double(kgDay)), QStringLiteral("###0.0"));
                        f[14] = vb::Format(vb::Variant(double(fat)), QStringLiteral("###0.00"));
                        f[15] = vb::Format(vb::Variant(double(protein)), QStringLiteral("###0.00"));
                        f[16] = vb::Format(vb::Variant(cells), QStringLiteral("###0"));
                        // This is the herd's latest recording date, not the date of her own last
                        // row.
                        f[17] = Dmy(latest);
                    }
                }
                lines << f.join(QLatin1Char(','));
                continue;
            }

            // RMS: one line per service since the start of her window.
            std::vector<std::array<QString, 19>> rows(1);
            std::array<QString, 19> first;
            first[0] = Dmy(dtmFileDate);
            first[1] = Field(farmName);
            first[2] = Field(farmAddress);
            first[3] = Field(cows("LSMgtCode"));
            first[4] = Field(cows("LSEarTag"));
            first[5] = Field(cows("LSPedNo"));
            first[6] = Dmy(dob);
            first[7] = QString::number(s.lactation);
            // For a heifer the calving date still holds her birth date, so it is left blank.
            first[8] = s.lactation > 0 ? Dmy(s.calving) : QString();
            if (haveDates) {
                for (; !milk.AtEnd() && vb::NzLng(milk("MALSID")) == id; milk.rs->MoveNext()) {
                    const vb::Date when = vb::CDate(milk("MADate"));
                    if (when > latest) break;
                    // Whole days are compared, so a time of day on either date makes no
                    // difference. If she was not recorded on the herd's latest date, the five
                    // columns stay empty.
                    if (vb::Int(when.serial) == vb::Int(latest.serial)) {
                        const double yield = vb::NzDbl(milk("MAQty1")) + vb::NzDbl(milk("MAQty2")) + vb::NzDbl(milk("MAQty3"));
                        first[9] = vb::CStr(vb::Variant(yield));
                        first[10] = Field(milk("MAFat"));
                        first[11] = Field(milk("MAProtein"));
                        first[12] = Field(milk("MACellCount"));
                        first[13] = Dmy(when);
                        break;
                    }
                }
            }
            // Service n is kept in rows[n - 1]. The first row gets the test day here and each
            // later row copies it from the one before.
            for (int k = 9; k <= 13; ++k) rows[0][std::size_t(k)] = first[std::size_t(k)];
            // Services from before she arrived or last calved belong to no line of this file.
            const vb::Date windowStart = s.arrival > s.calving ? s.arrival : s.calving;
            for (; !events.AtEnd() && vb::NzLng(events("UseLSID")) == id; events.rs->MoveNext()) {
                const vb::Date when = vb::CDate(events("UseDate"));
                if ((s.exit.serial != 0 && when > s.exit) || when > dtmFileDate) break;
                // Earlier events never reach the engine, so its count of services starts within
                // the window.
                if (when < windowStart) continue;
                // The engine's event type, service count and sire are read only after both calls
                // have run for this row.
                fert.SetEventType();
                fert.ProcessFertilityRecord();
                const QString letter = fert.EventType();
                const std::int32_t n = fert.NoServes();
                // Keeps the index within the rows or at most one past them. With two rows, service
                // 3 may add a row, but 4 is ignored.
                const bool known = n > 0 && n <= static_cast<std::int32_t>(rows.size()) + 1;
                if (!known) continue;
                if (letter == QLatin1String("S") && fert.ValidServeForLSType()) {
                    if (n > static_cast<std::int32_t>(rows.size())) {
                        rows.emplace_back();
                        if (n > 1) {
                            for (int k = 9; k <= 13; ++k) rows[std::size_t(n - 1)][std::size_t(k)] = rows[std::size_t(n - 2)][std::size_t(k)];
                            // Being served again means the service before did not hold, even if it
                            // was marked "+" in the meantime.
                            rows[std::size_t(n - 2)][18] = QStringLiteral("-");
                        }
                    }
                    // Taken after emplace_back, which may move the rows and would leave an earlier
                    // reference dangling.
                    auto& line = rows[std::size_t(n - 1)];
                    line[14] = Dmy(when);
                    line[15] = Field(fert.LastSireName());
                    line[16] = Field(fert.LastSirePedNo());
                    line[17] = QString::number(n);
                    // Stays so until a pregnancy result or an A event for the same service
                    // replaces it.
                    line[18] = QStringLiteral("Unknown");
                } else if (n > static_cast<std::int32_t>(rows.size())) {
                    // Other events can change only a service that already has a line.
                    continue;
                } else if (letter == QLatin1String("P")) {
                    // Any result other than "+" counts as not pregnant.
                    rows[std::size_t(n - 1)][18] = fert.PDResult() == QLatin1String("+") ? QStringLiteral("+") : QStringLiteral("-");
                } else if (letter == QLatin1String("A")) {
                    rows[std::size_t(n - 1)][18] = QStringLiteral("-");
                }
            }
            const std::int32_t n = std::min<std::int32_t>(fert.NoServes(), static_cast<std::int32_t>(rows.size()));
            // No service, or a last one without a date, means no line at all for this cow.
            if (n <= 0 || rows[std::size_t(n - 1)][14].isEmpty()) continue;
            auto& last = rows[std::size_t(n - 1)];
            // A service without a result is taken as successful once AssumePD days have passed.
            // With 60 days and a file date of 15 March 2011, that holds for services up to 14
            // January 2011.
            if (last[18] == QLatin1String("Unknown") &&
                vb::CDate(vb::Variant(last[14])) <= vb::Date(dtmFileDate.serial - fert.AssumePD()))
                last[18] = QStringLiteral("+");
            for (std::int32_t k = 0; k < n; ++k) {
                QStringList f;
                // The cow's own columns repeat on every line; the rest belong to the service.
                for (int i = 0; i < 19; ++i) f << (i < 9 ? first[std::size_t(i)] : rows[std::size_t(k)][std::size_t(i)]);
                lines << f.join(QLatin1Char(','));
            }
        }
        // Written whole under a temporary name and put in place at the end.
        const QString path = strFolder + QLatin1Char('\\') + stem + QLatin1Char('_') +
                             (gms ? QStringLiteral("GMS") : QStringLiteral("RMS")) + QStringLiteral(".CSV");
        // The path is put together with backslashes and turned into the platform's form here.
        vb::WriteTextLines(os::nativePath(path), lines);
    };
    if (type == QLatin1String("G") || type == QLatin1String("B")) pass(true);
    if (type == QLatin1String("B")) {
        // After the GMS pass these cursors are past the rows of the first cows. Left there, the
        // RMS pass would find no arrivals for them and skip them.
        moves.Rewind();
        calvings.Rewind();
        milk.Rewind();
        events.Rewind();
    }
    if (type == QLatin1String("R") || type == QLatin1String("B")) pass(false);
    // The fertility events come from the engine and are not closed here.
    for (Cursor* c : {&cows, &calvings, &moves, &milk}) c->rs->Close();
    return true;
}
