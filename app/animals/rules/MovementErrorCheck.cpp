// The movement error check and its error file.
#include "app/animals/rules/MovementErrorCheck.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QStringList>

namespace ToolKit {

namespace {

// The open error file: its number (0 while closed), lines written, path.
QString g_strErrorFileName;
// In this module it takes only the values 0 and 1, so it works as an open flag: no handle is held,
// and each line is appended through the stored path.
int g_intErrorFileNo = 0;
long g_lngErrorLines = 0;
QString g_strErrorFilePath;

QString ErrorFolder() { return os::joinPath(os::appPath(), QStringLiteral("ERROR")); }
QString ErrorFilePath(const QString& name) { return os::joinPath(ErrorFolder(), name + QStringLiteral(".txt")); }

// Appends to whatever path the last open stored, so TKOpenErrorFile must have run first.
void PrintLineToFile(const QString& text) { vb::AppendTextLines(g_strErrorFilePath, QStringList{text}); }

QString Kind(const jet::RecordsetPtr& rs) { return vb::NzStr((*rs)(QStringLiteral("MoveIDType"))); }
std::int32_t AnimalOf(const jet::RecordsetPtr& rs) { return vb::NzLng((*rs)(QStringLiteral("MoveLSID"))); }
vb::Date DateOf(const jet::RecordsetPtr& rs) { return vb::CDate((*rs)(QStringLiteral("MoveDate"))); }

} // namespace

// Hands out a reference, so a caller can set the name. WriteErrorLine reads it only when it has to
// open a file, so a change while one is open takes effect at the next opening.
QString& ErrorFileName() { return g_strErrorFileName; }
QString LastErrorFilePath() { return g_strErrorFilePath; }

// A file that does not exist is passed over, so this can run before any error file was ever
// written.
void DeleteErrorFile(const QString& strName)
{
    const QString path = ErrorFilePath(strName);
    if (os::fileExists(path)) os::deleteFile(path, true);
}

int TKOpenErrorFile(const QString& strName)
{
    // A vb::Error from the folder check, the delete or the write is shown here and turned into 0,
    // so callers test the number instead of catching.
    try {
        xavora::fp->checkBackupDir(QStringLiteral("ERROR"));
        DeleteErrorFile(strName);
        g_strErrorFilePath = ErrorFilePath(strName);
        // Creates the file empty, so the lines appended later start from nothing.
        vb::WriteTextFile(g_strErrorFilePath, QString());
        return 1;
    } catch (const vb::Error& e) {
        forms::MsgBox(QString::number(e.Number()) + QStringLiteral(" ") + e.Description() + QStringLiteral("(ToolKit|TKOpenErrorFile|")
                          + e.Source() + QStringLiteral(")"));
        g_intErrorFileNo = 0;
        return 0;
    }
}

void WriteErrorLine(const QString& strText, bool blnClose)
{
    // Opening waits for the first line, which is why a run without errors creates no file. If
    // opening fails the number stays 0: the line is dropped and the next call tries again.
    if (g_intErrorFileNo == 0)
        g_intErrorFileNo = TKOpenErrorFile(g_strErrorFileName.isEmpty() ? QStringLiteral("Unknown") : g_strErrorFileName);
    if (g_intErrorFileNo == 0) return;
    // A closing call ignores strText. With no file open it would first create an empty one, so
    // CheckMovements closes only after listing an animal.
    if (blnClose) {
        g_intErrorFileNo = 0;
        g_lngErrorLines = 0;
        forms::MsgBox(QStringLiteral("Movement Error File Exported to '") + g_strErrorFilePath + QStringLiteral("'"),
                      forms::vbOKOnly);
        return;
    }
    ++g_lngErrorLines;
    PrintLineToFile(strText);
}

// Makes one pass over the animal's rows, which must stand together and in date order. Kinds count
// by their first letter, so "PE" is a purchase. dtmFirstArrival is left untouched when the animal
// has no birth or purchase.
void CountAnimalMovements(const jet::RecordsetPtr& rs, std::int32_t lngLSIDNo, std::int32_t& lngBirths,
                          std::int32_t& lngPurchases, std::int32_t& lngSales, std::int32_t& lngDeaths,
                          std::int32_t, std::int32_t& lngOthers, std::int32_t& lngBeforeFirst,
                          vb::Date& dtmFirstArrival, std::int32_t& lngAfterLeaving, bool& blnOrderFault)
{
    lngBirths = lngPurchases = lngSales = lngDeaths = lngOthers = lngBeforeFirst = lngAfterLeaving = 0;
    blnOrderFault = false;
    const vb::Variant bookmark = rs->Bookmark();
    bool arrived = false, departed = false;
    vb::Date departure;
    // Arrivals less departures so far. B, Y, P runs 1, 0, 1 and is in order; B, P reaches 2, an
    // arrival while already present, and sets the order fault.
    int balance = 0;
    for (; !rs->EOF_() && AnimalOf(rs) == lngLSIDNo; rs->MoveNext()) {
        const QString kind = Kind(rs).left(1).toUpper();
        const vb::Date date = DateOf(rs);
        if (kind == QLatin1String("B") || kind == QLatin1String("P")) {
            (kind == QLatin1String("B") ? lngBirths : lngPurchases)++;
            if (!arrived) dtmFirstArrival = date;
            arrived = true;
            // A return to the farm ends the departure, so moves after it are not counted as made
            // after leaving.
            departed = false;
            if (++balance > 1) blnOrderFault = true;
            continue;
        }
        // Sales and deaths count here too, as well as in their own totals.
        if (!arrived) ++lngBeforeFirst;
        if (kind == QLatin1String("Y") || kind == QLatin1String("Z")) {
            (kind == QLatin1String("Y") ? lngSales : lngDeaths)++;
            departed = true;
            departure = date;
            --balance;
        } else {
            ++lngOthers;
            // Only a later date counts, so a move on the day of departure is accepted. A second
            // sale or death never comes here; it shows in the totals instead.
            if (departed && date > departure) ++lngAfterLeaving;
        }
    }
    // CheckMovements goes on to read the ear tag and list the details from this same row.
    rs->SetBookmark(bookmark);
}

void ListMovementErrors(const jet::RecordsetPtr& rs, std::int32_t lngLSIDNo)
{
    const vb::Variant bookmark = rs->Bookmark();
    // Stands for "never arrived": without a birth or purchase, practically every other movement is
    // dated before it and gets listed.
    vb::Date arrival = vb::DateSerial(3000, 12, 31);
    for (; !rs->EOF_() && AnimalOf(rs) == lngLSIDNo; rs->MoveNext()) {
        const QString kind = Kind(rs);
        if (kind.startsWith(QLatin1Char('B')) || kind.startsWith(QLatin1Char('P'))) {
            arrival = DateOf(rs);
            break;
        }
    }
    // The search may have stopped at the end or on another animal's row, so the cursor must return
    // before LSDOB is read.
    rs->SetBookmark(bookmark);
    // Null when the movement has no Livestock row, as that table is left-joined; the birth date
    // tests are then skipped.
    const vb::Variant dobValue = (*rs)(QStringLiteral("LSDOB"));
    const bool hasDOB = !(dobValue.IsNull() || dobValue.IsEmpty());
    const vb::Date dob = hasDOB ? vb::CDate(dobValue) : vb::Date();
    for (; !rs->EOF_() && AnimalOf(rs) == lngLSIDNo; rs->MoveNext()) {
        const QString kind = Kind(rs);
        const vb::Date date = DateOf(rs);
        const QString start = QStringLiteral("MoveID #") + QString::number(vb::NzLng((*rs)(QStringLiteral("MoveID"))));
        auto invoiceLine = [&] {
            QString line = QStringLiteral("InvID #") + QString::number(vb::NzLng((*rs)(QStringLiteral("MoveInvID"))))
                           + QStringLiteral(" - InvPaidInd = ") + vb::NzStr((*rs)(QStringLiteral("InvPaidInd")));
            if (vb::NzLng((*rs)(QStringLiteral("InvVATClaim"))) > 0) line += QStringLiteral(" - VAT Claimed");
            WriteErrorLine(line, false);
        };
        // Whole kinds are compared from here on, not first letters. Dates must be strictly earlier
        // to be listed: a sale sorted ahead of a purchase on the same day is counted by
        // CountAnimalMovements but gets no line here.
        if (kind == QLatin1String("B")) {
            if (hasDOB && date < dob) WriteErrorLine(start + QStringLiteral(" - Birth Movement Before LSRecord DoB"), false);
        } else if (kind == QLatin1String("P") || kind == QLatin1String("PE")) {
            if (hasDOB && date < dob) WriteErrorLine(start + QStringLiteral(" - Purchase Movement Before LSRecord DoB"), false);
        } else if (kind == QLatin1String("Y")) {
            if (date < arrival) {
                WriteErrorLine(start + QStringLiteral(" - Sold Before On Farm"), false);
                invoiceLine();
            }
        } else if (kind == QLatin1String("Z")) {
            if (date < arrival) {
                WriteErrorLine(start + QStringLiteral(" - Died Before On Farm"), false);
                invoiceLine();
            }
        } else if (date < arrival) {
            // Takes every kind not named above, including longer codes that begin with one of
            // those letters.
            WriteErrorLine(start + QStringLiteral(" - ") + kind + QStringLiteral(" Movement Before On Farm"), false);
        }
    }
    rs->SetBookmark(bookmark);
}

void CheckMovements()
{
    g_strErrorFileName = QStringLiteral("Movement Errors");
    // Removes the previous run's file at once, since a run that finds nothing never opens a new
    // one.
    DeleteErrorFile(g_strErrorFileName);

    QStringList letters;
    for (const QString& t : vb::NzStr(xavora::g->g_cnstValidAniLSTypes).split(QLatin1Char(','), Qt::SkipEmptyParts))
        letters << QStringLiteral("Left(Movements.MoveLSIDType, 1) = '") + t.trimmed().left(1).toUpper() + QStringLiteral("'");
    // An empty list becomes False to keep the SQL valid; only the 'B*' movements are then chosen.
    const QString anyLetter = letters.isEmpty() ? QStringLiteral("False") : letters.join(QStringLiteral(" OR "));
    // The left joins keep movements that lack an animal or invoice row. Types 'B*' come in with
    // any MoveType, the others only with STBNoFlag set and MoveType 'M'. Sorting by animal first
    // is what lets the loops below treat neighbouring rows as one history.
    const QString sql = QStringLiteral(
        "SELECT Movements.MoveID, Movements.MoveLSID, Movements.MoveDate, Movements.MoveSubType, Movements.MoveIDType, "
        "Movements.MoveInvID, Livestock.LSDOB, Livestock.LSEarTag, Invoice.InvPaidInd, Invoice.InvVATClaim "
        "FROM ((((Movements LEFT JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo) "
        "LEFT JOIN Invoice ON Movements.MoveInvID = Invoice.InvID) "
        "LEFT JOIN Customers AS InvBus ON Invoice.InvSorDestID = InvBus.NAID) "
        "LEFT JOIN Customers AS Dest ON Movements.MoveDestination = Dest.NAID) "
        "LEFT JOIN StockTypes ON Livestock.LSIDType = StockTypes.STType "
        "WHERE Movements.MoveLSIDType LIKE 'B*' OR ((") + anyLetter + QStringLiteral(
        ") AND StockTypes.STBNoFlag = True AND Movements.MoveType = 'M') "
        "ORDER BY Movements.MoveLSID, Movements.MoveDate, Movements.MoveSubType");
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot, jet::dbReadOnly);
    if (rs->EOF_()) {
        rs->Close();
        forms::MsgBox(QStringLiteral("CheckMovements - No Movements Found"), forms::vbOKOnly);
        return;
    }
    long listed = 0;
    std::int32_t current = -1;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const std::int32_t animal = AnimalOf(rs);
        // Work is done on an animal's first row only; both helpers return the cursor there, and
        // its remaining rows are skipped here.
        if (animal == current) continue;
        current = animal;
        std::int32_t births = 0, purchases = 0, sales = 0, deaths = 0, others = 0, before = 0, after = 0;
        vb::Date firstArrival;
        bool orderFault = false;
        CountAnimalMovements(rs, animal, births, purchases, sales, deaths, 0, others, before, firstArrival, after,
                             orderFault);
        QStringList lines;
        if (before > 0) lines << QString::number(before) + QStringLiteral(" movement/s located before 1st Birth/Purchase");
        if (births >= 2) lines << QString::number(births) + QStringLiteral(" Births Recorded");
        if (births == 0 && purchases == 0) lines << QStringLiteral("No Birth/Purchase Recorded");
        // For example, one birth, one sale and one death give 1 < 2 and are reported; birth, sale,
        // purchase, death give 2 and 2 and pass.
        if (births + purchases < sales + deaths)
            lines << QStringLiteral("More Death/Sales movements than Birth/Purchases movements");
        if (deaths > 1) lines << QString::number(deaths) + QStringLiteral(" Deaths Recorded");
        if (after > 0) lines << QString::number(after) + QStringLiteral(" Movements Recorded after the Animal left");
        if (orderFault) lines << QStringLiteral("Order of Births/Purchases/Sales/Deaths not correct");
        // These totals alone decide whether an animal is listed. One whose only oddity is a birth
        // movement before its LSDOB never reaches ListMovementErrors.
        if (lines.isEmpty()) continue;
        // A blank line separates animals, so none goes before the first.
        if (listed > 0) WriteErrorLine(QString(), false);
        WriteErrorLine(QStringLiteral("Bovine #") + QString::number(animal) + QStringLiteral("\t - ")
                           + vb::NzStr((*rs)(QStringLiteral("LSEarTag"))) + QStringLiteral("\t")
                           + (births > 0 ? QStringLiteral("Originally Born on Farm") : QStringLiteral("Originally Purchased")),
                       false);
        for (const QString& line : lines) WriteErrorLine(line, false);
        ListMovementErrors(rs, animal);
        ++listed;
    }
    rs->Close();
    if (listed > 0) {
        // Counts animals listed, not lines written.
        WriteErrorLine(QStringLiteral("\r\nTotal Bovines with Errors = ") + QString::number(listed), false);
        WriteErrorLine(QString(), true);
    }
}

} // namespace ToolKit
