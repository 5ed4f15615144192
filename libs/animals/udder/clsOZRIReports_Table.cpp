// The udder-health engine: the computer's working table TEMP_OZRI_TABLE<PCID>
// (its columns per report type, dropped and created for every run) and the
// writer that turns the herd monthly details into its rows.
#include "libs/animals/udder/clsOZRIReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableInserter.h"
#include "platform/vb/Error.h"

#include <set>
#include <tuple>
#include <utility>

namespace {

using Column = std::pair<QString, QString>; // name, Jet type

// Builds the column list that both creates the table and checks a table that could not be dropped.
// The order is part of the contract, since PrepareWorkingTable compares names place by place. A
// report type without a branch here gets just the five common columns.
std::vector<Column> Columns(const QString& strRptType)
{
    // These columns lead the list for each report type, so the list is never empty and CREATE
    // TABLE has something to declare.
    std::vector<Column> cols{{QStringLiteral("LSIDNo"), QStringLiteral("LONG")},
                             {QStringLiteral("Month"), QStringLiteral("LONG")},
                             {QStringLiteral("DateLong"), QStringLiteral("LONG")},
                             {QStringLiteral("CurrentStatus"), QStringLiteral("TEXT(10)")},
                             {QStringLiteral("InHerd"), QStringLiteral("LONG")}};
    // "Name:TYPE" pairs; a bare name is LONG.
    auto add = [&cols](const char* list) {
        // The list is cut at blanks, so a type must be written without one. "CurrentDP:TEXT(10)
        // DiM" yields CurrentDP as TEXT(10) and DiM as LONG.
        for (const QString& item : QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const qsizetype colon = item.indexOf(QLatin1Char(':'));
            if (colon < 0)
                cols.emplace_back(item, QStringLiteral("LONG"));
            else
                cols.emplace_back(item.left(colon), item.mid(colon + 1));
        }
    };
    if (strRptType == QLatin1String("HPSCC")) {
        add("CalvedDate CurrentDP:TEXT(10) CurrentDPSuccess:TEXT(10) CurrentINF:TEXT(10) CurrentLIMI:TEXT(10) DiM "
            "InMilk LactationNo PreviousINF:TEXT(10) SCCOver200 ThirtyDay:TEXT(10)");
    } else if (strRptType == QLatin1String("ISCC")) {
        add("AbsentCountLact CalvingINF:TEXT(10) CMCowCasesToDate CMLastDate CurrentCellCount CurrentINF:TEXT(10) "
            "CurrentRecording CurrentYield:DOUBLE DiM LactationNo LameDate MastitisInSevenDays:LOGICAL "
            "PreviousINF:TEXT(10) SCCOver200CountLact");
    } else if (strRptType == QLatin1String("MCPS")) {
        add("CalvedDate CMCasesToDate CurrentCellCount CurrentFat:DOUBLE CurrentINF:TEXT(10) CurrentProtein:DOUBLE "
            "CurrentYield:DOUBLE DiM DryDate FatToDate:DOUBLE LactationNo LameDate MastitisInSevenDays:LOGICAL PDDate "
            "PDResult ProteinToDate:DOUBLE YieldToDate:DOUBLE");
    } else if (strRptType == QLatin1String("UHAL")) {
        add("AbsentCountLact CalvingINF:TEXT(10) CMCasesToDate CMQuartersAffected:TEXT(14) CurrentCellCount "
            "CurrentINF:TEXT(10) CurrentRecording CurrentYield:DOUBLE DiM EstDryDate LactationNo LameDate "
            "MastitisInSevenDays:LOGICAL PDResult PreviousINF:TEXT(10) SCCOver200CountLact");
    } else if (strRptType == QLatin1String("DOLR")) {
        add("CMLastDate CurrentCellCount CurrentDCT:TEXT(10) EstDryDate LactationNo");
    } else if (strRptType == QLatin1String("HDSUM")) {
        add("CalvedDate CI CMCowFatal CMCowMild CMCowModerate CMCowSevere CMCowToxic CurrentCellCount "
            "CurrentDP:TEXT(10) CurrentFat:DOUBLE CurrentINF:TEXT(10) CurrentLIMI:TEXT(10) CurrentProtein:DOUBLE "
            "CurrentYield:DOUBLE DiM LFLDiM FirstServeDate InHerdAtRec InMilk InMilkAtRec LactationNo "
            "LastComplete305Yield:DOUBLE LastComplete305LactNo LastServeDate NoServes PregnancyDate PrevCellCount "
            "PrevSCCThresh SCCOver200 ThirtyDay:TEXT(10) ThisSCCThresh YieldToDate:DOUBLE");
    } else if (strRptType == QLatin1String("HPMA")) {
        add("CalvedDate Calved CI CM CMCowAffected CMCowCase CMCowCaseD CMCowCaseDR CMCowCaseLR CMCure CMD CMDR CMLR "
            "CMMild CMModerate CMSevere CMToxic CMUnknown CMRCure CurrentDP:TEXT(10) CurrentINF:TEXT(10) "
            "DaysAtRiskDry DaysAtRiskLactation DaysAtRiskOverall DaysInHerd DaysInMilk DaysInPeriod DiM DryDays "
            "LactationNo SM SMCowCase SMCowCaseDR SMCowCaseLR SMCure SMDR SMLR SMRCure ThirtyDay:TEXT(10)");
    }
    return cols;
}

// The last month of the window written for a report type; -1 for none.
std::int32_t WindowEnd(const QString& strRptType, std::int32_t n)
{
    // Month 0 is the latest month and higher numbers lie further back. With n = 11 the rows cover
    // months 3 to 0; with n = 2 they cover months 2 to 0.
    if (strRptType == QLatin1String("UHAL")) return std::min(3, n);
    if (strRptType == QLatin1String("ISCC") || strRptType == QLatin1String("MCPS")) return 0;
    if (strRptType == QLatin1String("DOLR")) return std::min(2, n);
    if (strRptType == QLatin1String("HPSCC") || strRptType == QLatin1String("HPMA")) return n;
    // "HDSUM" ends up here although it has columns of its own: its table is created, but
    // WriteOZRIDataToFile returns before adding rows.
    return -1;
}

// Gives the open data set or raises error 91, so callers can use the result without a null test.
jet::DatabasePtr DataSet()
{
    if (!ulvanimals::g || !ulvanimals::g->DBDll)
        throw vb::Error(91, QStringLiteral("clsOZRIReports"), QStringLiteral("No data set is open."));
    return ulvanimals::g->DBDll;
}

} // namespace

// Splits a month's r days at risk, given the c days counted since the calving before this month.
// Days up to the thirtieth go into the first part (DaysAtRiskDry), the rest into the second
// (DaysAtRiskLactation).
std::pair<std::int32_t, std::int32_t> clsOZRIReports::SplitDaysAtRisk(std::int32_t r, std::int32_t c,
                                                                      bool earliestMonth)
{
    if (r == 0) return {0, 0};
    // Nothing was counted before, so the month has the full thirty days to fill: 31 days give 30
    // and 1, 20 days give 20 and 0.
    if (earliestMonth || c == 0) return r > 30 ? std::pair{30, r - 30} : std::pair{r, 0};
    if (c > 30) return {0, r};
    // The month may straddle the thirtieth day. With c = 25 and r = 31, five days complete the
    // thirty and 26 go to the lactation. With c = 30 the first part comes out as 0.
    return c + r > 30 ? std::pair{30 - c, r - (30 - c)} : std::pair{r, 0};
}

// Create, drop, comparison, emptying and insert all take the name from here, so they address the
// same table. Without the global state the name has no computer suffix.
QString clsOZRIReports::WorkingTableName()
{
    return QStringLiteral("TEMP_OZRI_TABLE") + (ulvanimals::g ? ulvanimals::g->g_strPCID : QString());
}

// The names alone, in creation order, which is what PrepareWorkingTable holds against the fields
// of a table it has to reuse.
QStringList clsOZRIReports::WorkingTableColumns(const QString& strRptType)
{
    QStringList names;
    for (const Column& c : Columns(strRptType)) names << c.first;
    return names;
}

// Joins the columns into the Jet statement, with a comma after each but the last. It begins
// "CREATE TABLE TEMP_OZRI_TABLE... (   LSIDNo LONG,    Month LONG, ". Names go in without
// brackets, so a new column needs a name Jet accepts bare.
QString clsOZRIReports::WorkingTableDefinition(const QString& strRptType)
{
    const std::vector<Column> cols = Columns(strRptType);
    QString list;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        list += QStringLiteral("   ") + cols[i].first + QLatin1Char(' ') + cols[i].second;
        list += (i + 1 < cols.size()) ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    return QStringLiteral("CREATE TABLE ") + WorkingTableName() + QStringLiteral(" (") + list + QLatin1Char(')');
}

// The result decides the path in PrepareWorkingTable: true leads to a fresh CREATE TABLE, false to
// reuse of the table that is still there.
bool clsOZRIReports::DropWorkingTable(jet::DatabasePtr& db)
{
    return DAO_ADO_Functions().DBDeleteTempTable(WorkingTableName(), &db);
}

// Leaves an empty table with the columns of m_strRptType, or throws. It has to run before
// WriteOZRIDataToFile, which inserts by column name and does not create the table itself.
void clsOZRIReports::PrepareWorkingTable()
{
    jet::DatabasePtr db = DataSet();
    const QString name = WorkingTableName();
    if (DropWorkingTable(db)) {
        db->Execute(WorkingTableDefinition(m_strRptType), jet::dbFailOnError);
        // A table made by an SQL statement does not show up in a TableDefs collection that is
        // already loaded until it is refreshed.
        db->TableDefs().Refresh();
        return;
    }
    // The old table could not be dropped: it is emptied and kept only when
    // it has this report type's columns, else the run stops here.
    db->TableDefs().Refresh();
    // If the table definition is not found, this list stays empty, the comparison fails and the
    // error below is raised.
    QStringList have;
    if (jet::TableDefPtr def = db->TableDefs(name)) {
        jet::Fields& fields = def->Fields();
        for (long i = 0; i < fields.Count(); ++i) have << fields.Item(i).Name();
    }
    const QStringList want = WorkingTableColumns(m_strRptType);
    // The sizes are compared first because the loop indexes both lists with the same i. Letter
    // case is ignored, as Jet does for names. Column types are not compared, so a changed type
    // under an unchanged name would go unnoticed here.
    bool same = have.size() == want.size();
    for (qsizetype i = 0; same && i < want.size(); ++i) same = have[i].compare(want[i], Qt::CaseInsensitive) == 0;
    if (!same) {
        throw vb::Error(ErrWorkingTable, ErrSource,
                        QStringLiteral("The udder-health working table of this computer is in use and could not be "
                                       "replaced. Please close any report that is using it and try again."));
    }
    // dbFailOnError turns rows that cannot be deleted into an error; otherwise rows of an earlier
    // run could remain and be added up with the new ones.
    db->Execute(QStringLiteral("DELETE * FROM ") + name, jet::dbFailOnError);
}

// Works in two stages. First it fixes the columns and where each value comes from; then it walks
// each cow's months from the oldest to the latest, carrying day counts forward, and writes the
// months inside the window.
void clsOZRIReports::WriteOZRIDataToFile()
{
    const std::int32_t n = m_lngMonthsToReturn;
    const std::int32_t last = WindowEnd(m_strRptType, n);
    // Without a window, details or field map nothing is written and the table stays as it was
    // prepared.
    if (last < 0 || !m_dicMonthlyDetails || !m_dicMDMap) return;
    const QString& type = m_strRptType;
    const bool hpscc = type == QLatin1String("HPSCC"), hpma = type == QLatin1String("HPMA"),
               iscc = type == QLatin1String("ISCC"), mcps = type == QLatin1String("MCPS"),
               uhal = type == QLatin1String("UHAL"), dolr = type == QLatin1String("DOLR");

    // A monthly field of the run: its position and slot width (position 0
    // when the report type does not keep it).
    struct Slot {
        std::int32_t pos = 0, width = 0;
    };
    // Field names are resolved before the cow loop, so each month costs a position and an offset
    // rather than a lookup by name.
    auto slotOf = [this](const char* name) {
        const QString f = QString::fromLatin1(name);
        return Slot{FieldPos(f), FieldWidth(f)};
    };
    // A field holds its months end to end in one string, month 0 first. With a width of 10, month
    // 3 starts at character 30. The false result lets callers tell "no number" from a stored 0.
    auto isNumeric = [this](const Slot& s, std::int32_t m, double& out) {
        return s.pos > 0 && SlotNumber(m_vntCowMonths[std::size_t(s.pos)], m * s.width, s.width, out);
    };
    // For a field the report type does not keep, this reads as 0. Use isNumeric where that must
    // differ from a real zero.
    auto slotNumber = [&isNumeric](const Slot& s, std::int32_t m) {
        double v = 0;
        isNumeric(s, m, v);
        return v;
    };
    // The text comes back with its padding, and empty for a field that is not kept.
    auto slotText = [this](const Slot& s, std::int32_t m) {
        return s.pos > 0 ? m_vntCowMonths[std::size_t(s.pos)].mid(m * s.width, s.width) : QString();
    };
    const Slot recordingDate = slotOf("RecordingDate"), lactationNo = slotOf("LactationNo"),
               cowInHerd = slotOf("CowInHerd"), cowInMilk = slotOf("CowInMilk"), dimSlot = slotOf("DiM"),
               calved = slotOf("Calved"), daysInHerd = slotOf("DaysInHerd"), daysInMilk = slotOf("DaysInMilk"),
               daysAtRisk = slotOf("DaysAtRisk"), daysAtRiskOverall = slotOf("DaysAtRiskOverall");

    // The rows go in through one prepared statement in one transaction; the
    // columns a report type does not write stay Null.
    std::vector<QString> names;   // the columns written, in the order of their places
    // The returned place is the index used by rows.Set and by the values vector. Each column must
    // therefore be registered before the inserter is built from names.
    auto column = [&names](const char* name) {
        names.push_back(QString::fromLatin1(name));
        return int(names.size()) - 1;
    };

    // The columns copied from a slot, in the order they are set.
    enum class Copy { Text, Trimmed, Number, Thousandths, Flag };
    struct Plan {
        int col;
        Slot slot;
        Copy how;
    };
    std::vector<Plan> plan;
    // Registers a column and its source slot together. The third argument is for a column whose
    // field is named differently, such as DateLong from RecordingDate. The name must also be
    // listed in Columns for that report type, or the insert names a column the table lacks.
    auto copy = [&](const char* name, Copy how, const char* field = nullptr) {
        plan.push_back(Plan{column(name), slotOf(field ? field : name), how});
    };
    copy("DateLong", Copy::Number, "RecordingDate");
    // The mastitis analysis reads neither the month's status, nor the
    // sub-clinical cases (SM, SMDR, SMLR) or the overall days at risk:
    // those columns stay empty for it.
    if (!hpma) copy("CurrentStatus", Copy::Text);
    if (!dolr) copy("CurrentINF", Copy::Text);
    if (hpscc || hpma) {
        copy("CurrentDP", Copy::Text);
        copy("ThirtyDay", Copy::Text);
    }
    if (iscc || uhal) {
        copy("CalvingINF", Copy::Text);
        copy("PreviousINF", Copy::Text);
    }
    if (dolr) copy("CurrentDCT", Copy::Text);
    if (hpscc) {
        copy("SCCOver200", Copy::Number);
        copy("CurrentLIMI", Copy::Text);
        copy("CurrentDPSuccess", Copy::Trimmed);
    }
    if (hpma) {
        for (const char* f : {"DryDays", "Calved", "CI", "CMCowAffected", "CM", "CMD", "CMDR", "CMLR", "CMCowCase",
                              "CMCowCaseD", "CMCowCaseDR", "CMCowCaseLR", "CMCure", "CMRCure", "CMMild",
                              "CMModerate", "CMSevere", "CMToxic", "CMUnknown"})
            copy(f, Copy::Number);
        // InHerd exists in each report type's table but is filled for "HPMA" alone.
        copy("InHerd", Copy::Number, "CowInHerd");
        for (const char* f : {"SMCowCase", "SMCowCaseDR", "SMCowCaseLR", "SMCure", "SMRCure", "DaysInPeriod"})
            copy(f, Copy::Number);
    }
    if (iscc) copy("CMCowCasesToDate", Copy::Number);
    if (mcps) {
        copy("DryDate", Copy::Number);
        copy("PDDate", Copy::Number);
        // Yields, fat and protein are stored as whole thousandths: a slot of 1234 becomes 1.234 in
        // the table.
        copy("FatToDate", Copy::Thousandths);
        copy("ProteinToDate", Copy::Thousandths);
    }
    if (uhal) copy("CMQuartersAffected", Copy::Trimmed);
    if (hpscc || hpma || mcps) copy("CalvedDate", Copy::Number);
    if (mcps) copy("YieldToDate", Copy::Thousandths);
    if (iscc || uhal) {
        copy("AbsentCountLact", Copy::Number);
        copy("CurrentRecording", Copy::Number);
        copy("SCCOver200CountLact", Copy::Number);
    }
    if (mcps || uhal) {
        copy("CMCasesToDate", Copy::Number);
        copy("PDResult", Copy::Number);
    }
    if (iscc || dolr) copy("CMLastDate", Copy::Number);
    if (iscc || mcps || uhal) {
        copy("LameDate", Copy::Number);
        copy("MastitisInSevenDays", Copy::Flag);
        copy("CurrentYield", Copy::Thousandths);
    }
    if (mcps) {
        copy("CurrentFat", Copy::Thousandths);
        copy("CurrentProtein", Copy::Thousandths);
    }
    if (!hpscc && !hpma) copy("CurrentCellCount", Copy::Number);
    if (uhal || dolr) copy("EstDryDate", Copy::Number);

    // The columns worked out here.
    const int colLSIDNo = column("LSIDNo");
    const int colMonth = column("Month");
    const int colLactationNo = column("LactationNo");
    // A place of -1 marks a column this report type's table does not have; the row code tests for
    // it before setting a value.
    const int colDiM = dolr ? -1 : column("DiM");
    const int colInMilk = hpscc ? column("InMilk") : -1;
    int colDaysInHerd = -1, colDaysInMilk = -1, colDry = -1, colLact = -1;
    if (hpma) {
        colDaysInHerd = column("DaysInHerd");
        colDaysInMilk = column("DaysInMilk");
        colDry = column("DaysAtRiskDry");
        colLact = column("DaysAtRiskLactation");
    }

    jet::TableInserter rows(DataSet(), WorkingTableName(), QStringList(names.begin(), names.end()));
    // With a caller that takes the rows as they come, each row's values are
    // gathered first and handed on, and the row goes into the table only when
    // the caller keeps it; without, they go straight in.
    std::vector<vb::Variant> values(m_fnWrittenRow ? names.size() : 0);
    // The values vector is reused from row to row, so each registered column has to be set, or set
    // to Null, for each row. A column left out would hand on the previous row's value.
    auto set = [&](int col, const vb::Variant& v) {
        if (m_fnWrittenRow)
            values[std::size_t(col)] = v;
        else
            rows.Set(col, v);
    };
    auto setNull = [&](int col) {
        if (m_fnWrittenRow)
            values[std::size_t(col)] = vb::Variant::Null();
        else
            rows.SetNull(col);
    };
    {
        // The herd analyses only add up the working table's months and list
        // the cow-months that count in a figure.  A cow-month that counts in
        // nothing (no case, cure, day, calving or status that a figure adds
        // up) changes no sum, so only the first of its kind is written: one
        // per month, lactation number, days in milk and infection code, the
        // values the analyses' criteria pick rows by, so that every month
        // keeps the rows its criteria can find.
        const bool thin = hpma || hpscc;
        const Slot currentDP = slotOf("CurrentDP"), currentINF = slotOf("CurrentINF"),
                   currentLIMI = slotOf("CurrentLIMI"), thirtyDay = slotOf("ThirtyDay"),
                   sccOver200 = slotOf("SCCOver200");
        // This list includes SM, SMDR and SMLR, which "HPMA" does not write: a cow-month with such
        // a case still keeps its row.
        std::vector<Slot> addedUp;   // slots copied as numbers that a figure adds up
        if (hpma) {
            for (const char* f : {"DryDays", "Calved", "CI", "CMCowAffected", "CM", "CMD", "CMDR", "CMLR", "CMCowCase",
                                  "CMCowCaseD", "CMCowCaseDR", "CMCowCaseLR", "CMCure", "CMRCure", "CMMild",
                                  "CMModerate", "CMSevere", "CMToxic", "CMUnknown", "CowInHerd", "SM", "SMDR", "SMLR",
                                  "SMCowCase", "SMCowCaseDR", "SMCowCaseLR", "SMCure", "SMRCure"})
                addedUp.push_back(slotOf(f));
        } else if (hpscc) {
            addedUp.push_back(sccOver200);
        }
        // Whether a code slot holds one of the codes (compared as the table
        // compares texts: letter case and trailing blanks ignored).
        auto holds = [&slotText](const Slot& s, std::int32_t m, std::initializer_list<const char*> codes) {
            const QString text = slotText(s, m).trimmed();
            for (const char* code : codes)
                if (text.compare(QLatin1String(code), Qt::CaseInsensitive) == 0) return true;
            return false;
        };
        auto counts = [&](std::int32_t m, std::int32_t mk, std::int32_t h, std::int32_t k, std::int32_t r,
                          std::int32_t c, std::int32_t overall, bool earliest) {
            // The day counts first: they decide most cow-months at once.
            if (hpma && (h != 0 || k != 0 || r != 0 || overall != 0)) return true;
            // A slot that gives no number cannot be shown to be zero, so the cow-month is kept.
            for (const Slot& s : addedUp) {
                double x = 0;
                if (!isNumeric(s, m, x) || x != 0) return true;
            }
            if (hpma) {
                const auto [dry, lact] = SplitDaysAtRisk(r, c, earliest);
                if (dry != 0 || lact != 0) return true;
                return holds(currentDP, m, {"CODPCUR", "CODPNOCU"});
            }
            return mk != 0 || !slotText(thirtyDay, m).trimmed().isEmpty() || holds(currentLIMI, m, {"COLIMI"})
                   || holds(currentINF, m, {"COUNINF", "CORECV", "COCHRON"});
        };
        // The set lives across all cows, so the thinning is per herd. If two cows in month 2 share
        // lactation 1, 40 days in milk and the same code, and nothing counts for either, one row
        // is written.
        std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t, QString>> written;
        auto firstOfItsKind = [&](std::int32_t m, std::int32_t l, std::int32_t d) {
            return written.emplace(m, l, d, slotText(currentINF, m)).second;
        };

        for (const vb::Variant& key : m_dicMonthlyDetails->Keys()) {
            // The slot helpers read m_vntCowMonths, so the cow's strings must be loaded before any
            // of them is called.
            m_vntCowMonths = StoredCowMonths(*m_dicMonthlyDetails->Find(key));
            // Declared inside the cow loop so that no day count passes from one cow to the next.
            std::int32_t p = 0, d = 0, mk = 0, h = 0, k = 0, r = 0, c = 0;
            // Oldest month first, because the days in milk, the days at risk and the gap build on
            // the month before.
            for (std::int32_t m = n; m >= 0; --m) {
                const std::int32_t t = std::int32_t(slotNumber(recordingDate, m));
                const std::int32_t l = std::int32_t(slotNumber(lactationNo, m));
                const bool inHerd = slotNumber(cowInHerd, m) > 0;
                // Days since the previous month's recording date. In the first month p is 0 and
                // the gap is the whole date number, which is why its uses below test p first.
                const std::int32_t gap = t - p;
                double v = 0;
                if (!dolr) {
                    mk = std::int32_t(slotNumber(cowInMilk, m));
                    // A stored figure wins. Without one a cow in milk gains the gap: 25 days in
                    // May and a gap of 30 make 55 in June. A cow not in milk keeps her last
                    // figure.
                    if (isNumeric(dimSlot, m, v))
                        d = std::int32_t(v);
                    else if (mk == 1 && p > 0)
                        d += gap;
                }
                if (hpma) {
                    // A calving starts the thirty-day count again, and must do so before this
                    // month's own days are read below.
                    if (slotNumber(calved, m) > 0) r = c = 0;
                    if (!inHerd) {
                        // A month out of the herd also clears the running count, so a later month
                        // in the herd starts with c = 0.
                        h = k = r = c = 0;
                    } else {
                        h = isNumeric(daysInHerd, m, v) ? std::int32_t(v) : (p > 0 ? gap : 0);
                        k = isNumeric(daysInMilk, m, v) ? std::int32_t(v) : (mk == 1 && p > 0 ? gap : 0);
                        if (isNumeric(daysAtRisk, m, v)) {
                            // Once more than thirty days are counted, a stored figure is taken one
                            // lower: 31 stored with c = 51 gives 30. The gap used in its absence
                            // is not reduced.
                            r = std::int32_t(v) - (c > 30 ? 1 : 0);
                        } else if (mk == 1 && p > 0) {
                            r = gap;
                        } else {
                            r = c = 0;
                        }
                    }
                }
                // Comes after the day counts on purpose: the days in milk above use the stored
                // milk flag, while the InMilk column and the row test see 0 for a cow out of the
                // herd.
                if (!inHerd) mk = 0;

                // The overall days at risk of the month ("HPMA").
                std::int32_t overall = 0;
                // This figure has no column; it serves to decide whether the row counts.
                if (hpma) {
                    if (isNumeric(daysAtRiskOverall, m, v))
                        overall = std::int32_t(v);
                    else if (inHerd && p != 0 && l >= 1)
                        overall = gap;
                }

                // The order of the tests matters. firstOfItsKind records what it is asked about,
                // so it is reached just for months inside the window that count in nothing; a
                // counting row does not use up the place of its kind.
                if (m <= last && (!thin || counts(m, mk, h, k, r, c, overall, m == n) || firstOfItsKind(m, l, d))) {
                    set(colLSIDNo, key);
                    set(colMonth, vb::Variant(m));
                    set(colLactationNo, vb::Variant(l));
                    if (colDiM >= 0) set(colDiM, vb::Variant(d));
                    if (colInMilk >= 0) set(colInMilk, vb::Variant(mk));
                    for (const Plan& c2 : plan) {
                        switch (c2.how) {
                        case Copy::Text:
                            set(c2.col, vb::Variant(slotText(c2.slot, m)));
                            break;
                        case Copy::Trimmed:
                            set(c2.col, vb::Variant(slotText(c2.slot, m).trimmed()));
                            break;
                        case Copy::Number:
                            // A slot text into a number column: the number it spells.
                            if (isNumeric(c2.slot, m, v))
                                set(c2.col, vb::Variant(v));
                            else
                                setNull(c2.col);
                            break;
                        case Copy::Thousandths:
                            set(c2.col, vb::Variant(slotNumber(c2.slot, m) / 1000.0));
                            break;
                        // The text is compared with its padding, so a slot text of exactly "1"
                        // gives True and anything else False.
                        case Copy::Flag:
                            set(c2.col, vb::Variant(slotText(c2.slot, m) == QLatin1String("1")));
                            break;
                        }
                    }
                    if (hpma) {
                        set(colDaysInHerd, vb::Variant(h));
                        set(colDaysInMilk, vb::Variant(k));
                        // c still excludes this month here. With 20 days and then 31, the first
                        // month gives 20 and 0, the second, with c = 20, gives 10 and 21.
                        const auto [dry, lact] = SplitDaysAtRisk(r, c, m == n);
                        set(colDry, vb::Variant(dry));
                        set(colLact, vb::Variant(lact));
                    }
                    if (!m_fnWrittenRow) {
                        rows.Insert();
                    } else if (m_fnWrittenRow(names, values)) {
                        // The caller received values and its answer decides the row, so the
                        // inserter is filled after the call, not before.
                        for (std::size_t col = 0; col < values.size(); ++col) rows.Set(int(col), values[col]);
                        rows.Insert();
                    }
                }
                // Runs for months that were not written too. "UHAL" with n = 11 writes from month
                // 3, yet its days in milk depend on months 11 to 4 having been walked.
                c += r;
                p = t;
            }
        }
    }
    // One commit after the last cow, so the rows of a run are made permanent together.
    rows.Commit();
}
