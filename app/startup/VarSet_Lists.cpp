// The pick lists that screens load from the open data set, and the fixed
// lists built in memory.
#include "app/startup/VarSet.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "app/utilities/CRCStuff.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Text.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

using ulvshared::SqlQuote;

namespace VarSet {

namespace {

// The in-memory list helpers under the short names this file uses.
AdoRecordsetPtr inMemory(std::initializer_list<ListColumn> columns) { return NewInMemoryList(columns); }
void addRow(jet::ado::Recordset& rs, std::initializer_list<vb::Variant> values) { AddListRow(rs, values); }
void toFirst(jet::ado::Recordset& rs) { ToFirstRow(rs); }

// Code / FullDescription pairs as a list.
AdoRecordsetPtr codeList(std::initializer_list<std::pair<const char*, const char*>> rows, long codeSize,
                         long descSize)
{
    // The caller's sizes set the column widths, so they must cover the longest literal in the
    // rows: LoadClaimTypes passes 1 and 20, and its longest description, "Suckler Claim", takes
    // 13.
    auto rs = inMemory({{"Code", jet::ado::adVarChar, codeSize}, {"FullDescription", jet::ado::adVarChar, descSize}});
    for (const auto& [code, desc] : rows)
        addRow(*rs, {vb::Variant(QString::fromLatin1(code)), vb::Variant(QString::fromUtf8(desc))});
    toFirst(*rs);
    return rs;
}

// Runs the SQL against the global data set, which must be open before a loader that queries
// through here is called. A snapshot is a read-only copy, while a dynaset can be edited. Loaders
// that copy rows into an in-memory list close the recordset themselves, and those that pass it out
// through rsOut or a return value leave it open for the caller.
jet::RecordsetPtr open(const QString& sql, bool dynaset = false)
{
    return xavora::g_dbDataSet->OpenRecordset(sql, dynaset ? jet::dbOpenDynaset : jet::dbOpenSnapshot);
}

// Reads the field through NzStr, so callers get a QString they can join into codes and
// descriptions without testing for Null each time.
QString text(jet::Recordset& rs, const char* field)
{
    return vb::NzStr(rs.Fields(QString::fromLatin1(field)).Value());
}

// Placeholder rows ("@Empty") of the reference tables.
const QString kPlaceholder = QStringLiteral("'@Empt*'");

} // namespace

// Copies the sexes from the project's own loader into a three-column list, then adds general
// "Male" and "Female" rows under the codes "*" and "?". SexReal holds the actual sex, so a picked
// "*" can still be resolved to "M".
void LoadSexCodes(AdoRecordsetPtr& rsOut, const QString& strLSType, const QString& strSexOnly,
                  const vb::Variant& vntSexExclude)
{
    jet::RecordsetPtr sexes;
    // An empty strSexOnly goes over as an unset Variant, which is distinct from a Variant holding
    // an empty string.
    xavora::pf->LoadSex(sexes, strLSType, strSexOnly.isEmpty() ? vb::Variant() : vb::Variant(strSexOnly), false,
                        vntSexExclude);
    auto rs = inMemory({{"Sex", jet::ado::adVarChar, 1}, {"SexDesc", jet::ado::adVarChar, 15},
                        {"SexReal", jet::ado::adVarChar, 1}});
    // The recordset pointer is tested here and before Close, so if the loader leaves it null the
    // list still gets its general rows.
    for (; sexes && !sexes->EOF_(); sexes->MoveNext())
        addRow(*rs, {vb::Variant(text(*sexes, "Sex")), vb::Variant(text(*sexes, "SexDesc")),
                     vb::Variant(text(*sexes, "SexReal"))});
    if (sexes) sexes->Close();
    // The general row of the other sex is left out: "M" adds just "*", "F" adds just "?", and an
    // empty value adds both. The match is case-sensitive, so "m" also adds both.
    if (strSexOnly != QLatin1String("F"))
        addRow(*rs, {vb::Variant(QStringLiteral("*")), vb::Variant(QStringLiteral("Male")), vb::Variant(QStringLiteral("M"))});
    if (strSexOnly != QLatin1String("M"))
        addRow(*rs, {vb::Variant(QStringLiteral("?")), vb::Variant(QStringLiteral("Female")), vb::Variant(QStringLiteral("F"))});
    // The sort mixes the two general rows in among the loaded ones by description. It has to be
    // set before the move to the first row, because it decides which row is first.
    rs->setSort(QStringLiteral("SexDesc ASC"));
    toFirst(*rs);
    rsOut = rs;
}

// Maps SexAT followed by Sex to the description, for lookups that need no further query.
vb::DictionaryPtr LoadSexDictionary()
{
    auto dic = std::make_shared<vb::Dictionary>();
    auto rs = open(QStringLiteral("SELECT SexAT, Sex, SexDesc FROM Sex"));
    for (; !rs->EOF_(); rs->MoveNext()) {
        // Sex is trimmed but SexAT is not, and a lookup must build its key the same way. SexAT "C"
        // with Sex "B " gives "CB".
        const vb::Variant key(text(*rs, "SexAT") + text(*rs, "Sex").trimmed());
        // When two rows give the same key, the first one read keeps its description.
        if (!dic->Exists(key)) dic->Add(key, vb::Variant(text(*rs, "SexDesc").trimmed()));
    }
    rs->Close();
    return dic;
}

jet::RecordsetPtr LoadColours(const QString& strKindIn)
{
    // The filter uses the first character of strKindIn, so a full word such as "Cattle" selects
    // live type "C".
    return open(QStringLiteral("SELECT ClrCode, ClrDesc FROM Colour WHERE ClrLiveType = ") + SqlQuote(strKindIn.left(1)) +
                QStringLiteral(" ORDER BY ClrDesc"));
}

void LoadExitReasons(AdoRecordsetPtr& rsOut)
{
    rsOut = codeList({{"C", "Cull"}, {"D", "Died"}, {"S", "Sold"}}, 1, 10);
}

// Reads the [EmailData] section of the file-data ini file line by line, taking data set, name and
// address from the first three comma-separated fields. Lines that don't fit are skipped without an
// error, so one bad entry doesn't lose the others.
std::vector<TransferRecipient> TransferRecipientList()
{
    std::vector<TransferRecipient> out;
    // The file name depends on whether the file data is flagged valid. If the globals don't exist
    // yet, the flag counts as false.
    const QString file = os::joinPath(
        os::appPath(), FileAndPath::IniFileName(INI_FILEDATA, xavora::g && xavora::g->g_bIsFileDataValid));
    // A missing file means an empty list, not an error.
    if (!os::fileExists(file)) return out;
    QString text = vb::FromCp1252(os::readFile(file));
    // Line ends are brought to a plain line feed so that the split below works for both Windows
    // and Unix files.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    bool inSection = false;
    // A comma inside a value is stored as "[comma]". It is put back after the line has been split,
    // so "Hill[comma] North" stays one field and becomes "Hill, North".
    auto field = [](const QString& v) { return QString(v).replace(QStringLiteral("[comma]"), QStringLiteral(",")).trimmed(); };
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // Each line that opens with a bracket switches the section, so the next header after
        // [EmailData] ends the reading of entries. The section may occur more than once, and its
        // case doesn't matter.
        if (trimmed.startsWith(QLatin1Char('['))) {
            inSection = trimmed.compare(QStringLiteral("[EmailData]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = line.split(QLatin1Char(','));
        // Fewer than three fields is no entry; fields after the third are ignored.
        if (parts.size() < 3) continue;
        TransferRecipient r;
        r.dataSet = field(parts[0]);
        r.name = field(parts[1]);
        // The address is stored in encoded form and goes through UnHash. It doesn't pass through
        // field(), so "[comma]" is not replaced in it.
        r.address = CRCStuff::UnHash(parts[2].trimmed());
        // An entry needs a data set name to be listed, but a blank name or address is let through.
        if (r.dataSet.isEmpty()) continue;
        out.push_back(r);
    }
    return out;
}

void LoadHoldingNumbers(jet::RecordsetPtr& rsOut)
{
    // DISTINCT folds customers that share a holding into one row. Customers with a Null holding
    // also fold into a single Null row.
    rsOut = open(QStringLiteral("SELECT DISTINCT NAMAFFHold FROM Customers ORDER BY NAMAFFHold"));
}

// Copies type and name into the Code / FullDescription shape that the other code lists have, so a
// screen can bind to it in the same way.
void LoadStockTypeCodes(AdoRecordsetPtr& rsOut)
{
    jet::RecordsetPtr types;
    xavora::pf->LoadStockTypes(types, QStringLiteral("STType"));
    auto rs = inMemory({{"Code", jet::ado::adVarChar, 2}, {"FullDescription", jet::ado::adVarChar, 25}});
    for (; types && !types->EOF_(); types->MoveNext())
        addRow(*rs, {vb::Variant(text(*types, "STType")), vb::Variant(text(*types, "STName"))});
    if (types) types->Close();
    toFirst(*rs);
    rsOut = rs;
}

// Merges three sources into one list with a row per day: stock takes, earlier year ends, and the
// start and end of the current year. The sources are written in that order, and a later one
// replaces the suffix of an earlier one on the same day.
AdoRecordsetPtr LoadStockTakeDates()
{
    const auto& g = *xavora::g;
    const double thisYE = g.g_dtmThisYE.serial;
    const double lastYE = g.g_dtmLastYE.serial;
    // Day number to its entry's suffix; a date holding stock takes is no
    // special entry.
    std::map<double, QString, std::greater<double>> entries;
    // Kept apart from the entries because a suffix may be replaced later, while the fact that the
    // day holds a stock take must survive for STSpecial.
    std::set<double> taken;
    auto takes = open(QStringLiteral("SELECT DISTINCT STKDate FROM StockTake WHERE STKDate IS NOT NULL"));
    for (; !takes->EOF_(); takes->MoveNext()) {
        // Dropping the time of day makes the day number a usable key: 45000.25 and 45000.75 both
        // become 45000 and share one entry.
        const double day = std::floor(vb::CDate(takes->Fields(0L).Value()).serial);
        taken.insert(day);
        entries.emplace(day, QString());
    }
    takes->Close();
    auto yearEnds = open(QStringLiteral("SELECT YEDate FROM YearEnds WHERE YEDate IS NOT NULL"));
    for (; !yearEnds->EOF_(); yearEnds->MoveNext()) {
        const double day = std::floor(vb::CDate(yearEnds->Fields(0L).Value()).serial);
        // Year ends from the last one onwards are left out here, as the start and end of the
        // current year get their own suffixes below.
        if (day < lastYE) entries[day] = QStringLiteral(" (Year End)");
    }
    yearEnds->Close();
    // Plain assignment, so these two replace whatever suffix the day already has. If both dates
    // fell on the same day, " (Start)" would stand, being written last.
    entries[std::floor(thisYE)] = QStringLiteral(" (End)");
    entries[std::floor(lastYE)] = QStringLiteral(" (Start)");

    auto rs = inMemory({{"STDate", jet::ado::adDate, 0}, {"STDesc", jet::ado::adVarChar, 30},
                        {"STSpecial", jet::ado::adBoolean, 0}});
    // The map is ordered by descending day, so the list runs from the newest date to the oldest
    // without a sort.
    for (const auto& [day, suffix] : entries) {
        const vb::Date date = vb::Date(day);
        // The longest text is the 10-character date plus the 11 of " (Year End)", 21 in all,
        // within the 30 of STDesc. STSpecial is true for a day with no stock take, so a take made
        // on the year end shows " (End)" but is not special.
        addRow(*rs, {vb::Variant(date), vb::Variant(vb::Format(vb::Variant(date), QStringLiteral("dd/mm/yyyy")) + suffix),
                     vb::Variant(!taken.count(day))});
    }
    toFirst(*rs);
    return rs;
}

// Lists cost centres ("C"), cost centre groups ("G") or both. Centres come before groups whichever
// way round the two letters are given.
void LoadCostCentres(AdoRecordsetPtr& rsOut, bool blnIncludeEmpty, const QString& strKindsIn)
{
    const QString kinds = strKindsIn.toUpper();
    static const QString allowed[] = {QStringLiteral("C"), QStringLiteral("G"), QStringLiteral("CG"), QStringLiteral("GC")};
    // The whole string must match an allowed value, so an empty string or a repeated letter such
    // as "CC" raises error 20001 before a query is run.
    if (std::find(std::begin(allowed), std::end(allowed), kinds) == std::end(allowed))
        vb::Raise(20001, QStringLiteral("LoadCostCentres"), QStringLiteral("Invalid Call on Loading CostCentre Codes"));
    auto rs = inMemory({{"Code", jet::ado::adVarChar, 6}, {"FullDescription", jet::ado::adVarChar, 50},
                        {"CCCostUnit", jet::ado::adVarChar, 20}, {"CCNoOfUnits", jet::ado::adDouble, 0}});
    if (kinds.contains(QLatin1Char('C'))) {
        // With blnIncludeEmpty off, a row whose description is Null goes too, because NOT LIKE on
        // Null is not true in SQL. The same holds for the groups below.
        auto cc = open(QStringLiteral("SELECT * FROM CostCentre") +
                       (blnIncludeEmpty ? QString() : QStringLiteral(" WHERE CCDesc NOT LIKE ") + kPlaceholder) +
                       QStringLiteral(" ORDER BY CCType, CCNo"));
        for (; !cc->EOF_(); cc->MoveNext()) {
            const QString code = text(*cc, "CCType") + text(*cc, "CCNo");
            // Type "A" and number 12 give the code "A12" and the text "A12 - " plus the
            // description. Cost unit and unit count are passed on as raw values and not through
            // text(), so the count stays a number for its adDouble column.
            addRow(*rs, {vb::Variant(code), vb::Variant(code + QStringLiteral(" - ") + text(*cc, "CCDesc")),
                         cc->Fields(QStringLiteral("CCCostUnit")).Value(), cc->Fields(QStringLiteral("CCNoOfUnits")).Value()});
        }
        cc->Close();
    }
    if (kinds.contains(QLatin1Char('G'))) {
        auto grp = open(QStringLiteral("SELECT * FROM CostCentreGroup") +
                        (blnIncludeEmpty ? QString() : QStringLiteral(" WHERE CCGDesc NOT LIKE ") + kPlaceholder) +
                        QStringLiteral(" ORDER BY CCGNo"));
        for (; !grp->EOF_(); grp->MoveNext()) {
            // Groups have no type column in the code, so a fixed "G" takes its place: group 3 is
            // listed as "G3".
            const QString code = QStringLiteral("G") + text(*grp, "CCGNo");
            addRow(*rs, {vb::Variant(code), vb::Variant(code + QStringLiteral(" - ") + text(*grp, "CCGDesc")),
                         grp->Fields(QStringLiteral("CCGCostUnit")).Value(),
                         grp->Fields(QStringLiteral("CCGNoOfUnits")).Value()});
        }
        grp->Close();
    }
    toFirst(*rs);
    rsOut = rs;
}

// Lists the nominals of types B, C and L, with type and number also in columns of their own so
// that a caller need not take the code apart.
void LoadBankNominals(AdoRecordsetPtr& rsOut, bool blnP, bool blnNotPaid)
{
    auto rs = inMemory({{"Code", jet::ado::adVarChar, 4}, {"FullDescription", jet::ado::adVarChar, 50},
                        {"NomType", jet::ado::adVarChar, 1}, {"NomNo", jet::ado::adInteger, 0}});
    auto noms = open(QStringLiteral("SELECT NomType, NomNo, NomDesc FROM NominalCodes WHERE NomType IN ('B', 'C', 'L') "
                                    "AND NomDesc NOT LIKE ") +
                     kPlaceholder + QStringLiteral(" ORDER BY NomType, NomNo"));
    for (; !noms->EOF_(); noms->MoveNext()) {
        const QString code = text(*noms, "NomType") + text(*noms, "NomNo");
        addRow(*rs, {vb::Variant(code), vb::Variant(code + QStringLiteral(" - ") + text(*noms, "NomDesc")),
                     vb::Variant(text(*noms, "NomType")), noms->Fields(QStringLiteral("NomNo")).Value()});
    }
    noms->Close();
    // blnNotPaid adds the row regardless of the other conditions. Without it, the row appears when
    // blnP is false and the accounts level is 2 or more. Its code "NP" is not built from its type
    // and number, which are "K" and 1.
    if (blnNotPaid || (!blnP && xavora::g->g_intACCLevel > 1))
        addRow(*rs, {vb::Variant(QStringLiteral("NP")), vb::Variant(QStringLiteral("Not Paid")),
                     vb::Variant(QStringLiteral("K")), vb::Variant(std::int32_t(1))});
    toFirst(*rs);
    rsOut = rs;
}

void LoadClaimTypes(AdoRecordsetPtr& rsOut)
{
    rsOut = codeList({{"P", "Passport"}, {"1", "First Claim"}, {"2", "Second Claim"}, {"B", "Bull Claim"},
                      {"S", "Suckler Claim"}, {"D", "UTMS"}, {"E", "OTMS"}},
                     1, 20);
}

// Builds one query from the item type and the optional group, active and order arguments. An
// unsuitable order clause raises error 5 before the query is run.
void LoadDeadstockItems(jet::RecordsetPtr& rsOut, const QString& strTypeIn, const QString& strOrderClauseIn,
                        std::int32_t lngGroupIn, bool blnActiveOnly)
{
    // The left joins keep items that have no matching unit or animal, with Null in those columns.
    // UoM is joined twice under two aliases because purchase and use units are looked up
    // separately. Jet needs the brackets when joins are chained.
    QString sql = QStringLiteral(
        "SELECT Deadstock.DSIDType, Deadstock.DSIDNo, Deadstock.DSDesc, UoP.UoMCode AS UoP, UoU.UoMCode AS UoU, "
        "Deadstock.DSUoMConv, Deadstock.DSFixed, Deadstock.DSAddInfo1, Deadstock.DSQtyFlag, Deadstock.DSCost, "
        "Deadstock.DSStkFlag, Deadstock.DSBNoFlag, Deadstock.DSRetailPrice, Deadstock.DSDiscount, Deadstock.DSUserRef, "
        "Deadstock.DSLTypeUse, Deadstock.DSChkInterval, Deadstock.DSVetChkInterval, Livestock.LSEarTag AS SireTag "
        "FROM ((Deadstock LEFT JOIN UoM AS UoP ON Deadstock.DSPurchUoM = UoP.UoMNo) "
        "LEFT JOIN UoM AS UoU ON Deadstock.DSUseUoM = UoU.UoMNo) "
        "LEFT JOIN Livestock ON Deadstock.DSAddInfo1 = Livestock.LSIDNo "
        "WHERE Deadstock.DSIDType = ") + SqlQuote(strTypeIn);
    // Group 0 stands for all groups.
    if (lngGroupIn != 0) sql += QStringLiteral(" AND Deadstock.DSGroup = ") + QString::number(lngGroupIn);
    // Comparing with '' also drops rows where DSLTypeUse is Null.
    if (blnActiveOnly) sql += QStringLiteral(" AND Deadstock.DSLTypeUse <> ''");
    // The order clause: "ORDER BY" and field names, each with ASC or DESC.
    const QString order = strOrderClauseIn.simplified();
    if (!order.isEmpty()) {
        // A bare "ORDER BY" with no field fails here as well, since its trailing blank has been
        // trimmed off.
        if (!order.startsWith(QStringLiteral("ORDER BY "), Qt::CaseInsensitive))
            vb::Raise(5, QStringLiteral("LoadDeadstockItems"), QStringLiteral("Invalid Order Clause - ") + order);
        // The clause is joined into the SQL as text, so each part is checked first. "ORDER BY
        // DSDesc DESC, DSIDNo" yields the parts "DSDesc DESC" and "DSIDNo"; the direction is
        // dropped and the remaining single word is tested as a field name. "DSDesc DSIDNo" without
        // a comma leaves two words and raises the error.
        for (const QString& part : order.mid(9).split(QLatin1Char(','))) {
            QStringList words = part.simplified().split(QLatin1Char(' '));
            if (words.size() == 2 && (words[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0 ||
                                      words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0))
                words.removeLast();
            if (words.size() != 1)
                vb::Raise(5, QStringLiteral("LoadDeadstockItems"), QStringLiteral("Invalid Order Clause - ") + order);
            ulvshared::RequireSafeFieldName(words[0], QStringLiteral("LoadDeadstockItems"));
        }
        sql += QLatin1Char(' ') + order;
    }
    rsOut = open(sql);
}

void LoadDescriptions(jet::RecordsetPtr& rsOut, const QString& strAreaIn, bool blnThisAreaOnly, bool blnDynaset)
{
    QString sql = QStringLiteral("SELECT * FROM Description");
    // Without an area the whole table is loaded and blnThisAreaOnly has no effect.
    if (!strAreaIn.isEmpty()) {
        // The area is matched with LIKE, so a caller may pass a pattern as well as a single code.
        sql += QStringLiteral(" WHERE (DesUse LIKE ") + SqlQuote(strAreaIn) + QLatin1Char(')');
        // Use "E" is the "Everywhere" entry of LoadDescriptionUses, so those descriptions are
        // offered alongside the area's own.
        if (!blnThisAreaOnly) sql += QStringLiteral(" OR (DesUse = 'E')");
    }
    rsOut = open(sql + QStringLiteral(" ORDER BY DesSeq, DesDesc"), blnDynaset);
}

void LoadDescriptionUses(AdoRecordsetPtr& rsOut)
{
    const auto& g = *xavora::g;
    // "Movement Declarations" fills the 21 characters of FullDescription exactly, so a longer text
    // needs a wider column.
    auto rs = inMemory({{"Code", jet::ado::adVarChar, 1}, {"FullDescription", jet::ado::adVarChar, 21}});
    auto add = [&](const char* code, const char* desc) {
        addRow(*rs, {vb::Variant(QString::fromLatin1(code)), vb::Variant(QString::fromLatin1(desc))});
    };
    // No sort is set, so the rows appear in the order they are added here.
    add("E", "Everywhere");
    add("A", "Accounts");
    add("H", "Hauliers");
    add("I", "Invoicing");
    add("T", "Invoice Terms");
    add("S", "Statement Terms");
    add("D", "Goods Terms");
    add("O", "Order Terms");
    add("Q", "Quote Terms");
    // Ledger and delivery note terms are listed only where the matching feature is switched on in
    // the globals.
    if (g.g_intLMLevel > 0) add("L", "Ledger Terms");
    if (g.g_blnOrderProcessing) add("R", "Delivery Note Terms");
    add("M", "Movement Declarations");
    add("G", "Growth Stage");
    add("W", "Weather");
    add("V", "Wind");
    toFirst(*rs);
    rsOut = rs;
}

// Selects the types whose kind letter and code are in the request. Kind "C" with codes "12" gives
// one test for 'C1' and one for 'C2', joined by OR; each character of strCodesIn is a separate
// code.
void LoadLDTypes(jet::RecordsetPtr& rsOut, const QString& strCodesIn, const QString& strKindIn, bool blnDynaset)
{
    QString sql = QStringLiteral("SELECT * FROM LDTypes WHERE ");
    for (const QChar code : strCodesIn)
        sql += QStringLiteral("(LDSType & CStr(LDSCode) = ") + SqlQuote(strKindIn.left(1) + code) + QStringLiteral(") OR ");
    // With no codes the condition becomes "WHERE False", which is valid SQL and returns no rows.
    if (strCodesIn.isEmpty()) sql += QStringLiteral("False OR ");
    // Both branches end in "OR ", and these three characters are cut off to leave a complete
    // condition.
    sql.chop(3);
    rsOut = open(sql + QStringLiteral(" ORDER BY LDSDesc "), blnDynaset);
}

// Both forms supply RBGTID and RBType, but OrvexGTID and Type exist only in the full form. There,
// a ground type with no RB209 match is kept and gets an empty RBType instead of Null.
void LoadGroundTypes(jet::RecordsetPtr& rsOut, bool blnRB209Only)
{
    if (blnRB209Only) {
        rsOut = open(QStringLiteral("SELECT RBGTID, RBGTDesc AS RBType FROM RB209GroundTypes"));
        return;
    }
    rsOut = open(QStringLiteral("SELECT GroundTypes.GTID AS OrvexGTID, GroundTypes.GTDesc AS Type, "
                                "GroundTypes.GTRBGTID AS RBGTID, IIf(IsNull(RB209GroundTypes.RBGTDesc), '', "
                                "RB209GroundTypes.RBGTDesc) AS RBType FROM GroundTypes LEFT JOIN RB209GroundTypes "
                                "ON GroundTypes.GTRBGTID = RB209GroundTypes.RBGTID"));
}

void LoadRB209CropGroups(jet::RecordsetPtr& rsOut)
{
    rsOut = open(QStringLiteral("SELECT RBCGID, RBCGDesc FROM RB209CropGroup"));
}

// Loads report headings for one report type ("P" or "B") or, when it is empty, for both. Case and
// outer blanks don't matter; other values raise error 44330.
void LoadPLBSRptHeadings(jet::RecordsetPtr& rsOut, const QString& strRptTypeIn, std::int32_t lngHeadingIn)
{
    const QString type = strRptTypeIn.trimmed().toUpper();
    if (!type.isEmpty() && type != QLatin1String("P") && type != QLatin1String("B"))
        vb::Raise(44330, QStringLiteral("LoadPLBSRptHeadings"), QStringLiteral("Invalid Report Type Supplied"));
    // Headings of type "T" are left out for every caller, even when one is asked for by number.
    QString sql = QStringLiteral("SELECT * FROM PLBSRptHeadings WHERE RHType <> 'T'");
    if (!type.isEmpty()) sql += QStringLiteral(" AND RHRptType = ") + SqlQuote(type);
    // -1 means no heading filter; 0 would be searched for as a number.
    if (lngHeadingIn != -1) sql += QStringLiteral(" AND RHNo = ") + QString::number(lngHeadingIn);
    rsOut = open(sql + QStringLiteral(" ORDER BY RHRptType, RHSeq, RHDesc"));
}

// Loads either one group by its number or the groups joined to their report headings. The two
// forms differ in columns and in kind: by number gives an editable dynaset of PLGroups alone, the
// other a read-only snapshot with heading columns.
void LoadPLGroups(jet::RecordsetPtr& rsOut, const QString& strNomTypesIn, const QString& strRptTypeIn,
                  std::int32_t lngGroupNoIn, bool blnByNumber, std::int32_t lngHeadingIn)
{
    const QString type = strRptTypeIn.trimmed().toUpper();
    bool lettersOk = true;
    // Each letter becomes part of a LIKE pattern below, so characters such as "*" or "?" that
    // would act as wildcards are refused.
    for (const QChar c : strNomTypesIn) lettersOk = lettersOk && c.isLetter();
    // A bad argument is reported through ShowErrorAndEnd rather than raised as in
    // LoadPLBSRptHeadings, and rsOut is set to null if control comes back.
    if ((!type.isEmpty() && type != QLatin1String("P") && type != QLatin1String("B")) || !lettersOk) {
        ErrorHandling::ShowErrorAndEnd(0, QStringLiteral("Invalid Call on Loading P & L Groups"));
        rsOut = nullptr;
        return;
    }
    // The nominal type, report type and heading filters don't apply to this form, though the first
    // two have already been checked.
    if (blnByNumber) {
        rsOut = open(QStringLiteral("SELECT * FROM PLGroups WHERE PLGroupNo = ") + QString::number(lngGroupNoIn), true);
        return;
    }
    // The unallocated group (0) stands under the capital heading (32).
    QString sql = QStringLiteral(
        "SELECT PLGroups.*, PLBSRptHeadings.RHNo, PLBSRptHeadings.RHRptType, PLBSRptHeadings.RHDesc, "
        "PLBSRptHeadings.RHSeq FROM PLGroups, PLBSRptHeadings WHERE PLBSRptHeadings.RHNo = "
        "IIf(PLGroups.PLGroupNo = 0, 32, PLGroups.PLRptHeadNo) AND PLGroups.PLDesc NOT LIKE ") + kPlaceholder;
    // "BC" adds (LIKE '*B*' OR LIKE '*C*' OR = ''), so a group is kept if it allows any of the
    // types, or if it names none and so is open to all.
    if (!strNomTypesIn.isEmpty()) {
        QStringList any;
        for (const QChar c : strNomTypesIn) any << QStringLiteral("PLGroups.PLNomTypes LIKE ") + SqlQuote(QStringLiteral("*") + c + QStringLiteral("*"));
        any << QStringLiteral("PLGroups.PLNomTypes = ''");
        sql += QStringLiteral(" AND (") + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (!type.isEmpty()) sql += QStringLiteral(" AND PLBSRptHeadings.RHRptType = ") + SqlQuote(type);
    // The test is on the heading's own number, so asking for heading 32 also returns group 0.
    if (lngHeadingIn != -1) sql += QStringLiteral(" AND PLBSRptHeadings.RHNo = ") + QString::number(lngHeadingIn);
    rsOut = open(sql + QStringLiteral(" ORDER BY PLBSRptHeadings.RHNo, PLGroups.PLSeq, PLGroups.PLDesc"));
}

// Codes 1, 3, 6 and 12 equal the months in their period, but Weekly's 13 does not, so a caller
// can't take the code as a month count without treating 13 apart. The rows run from the shortest
// period to the longest, not by code.
void LoadPeriodTypes(AdoRecordsetPtr& rsOut)
{
    auto rs = inMemory({{"Code", jet::ado::adInteger, 0}, {"FullDescription", jet::ado::adVarChar, 12}});
    for (const auto& [code, desc] : {std::pair{13, "Weekly"}, std::pair{1, "Monthly"}, std::pair{3, "Quarterly"},
                                     std::pair{6, "Half Yearly"}, std::pair{12, "Yearly"}})
        addRow(*rs, {vb::Variant(std::int32_t(code)), vb::Variant(QString::fromLatin1(desc))});
    toFirst(*rs);
    rsOut = rs;
}

void LoadPaymentDirections(AdoRecordsetPtr& rsOut)
{
    rsOut = codeList({{"F", "Receipts"}, {"S", "Payments"}}, 1, 10);
}

void LoadReservedGroups(jet::RecordsetPtr& rsOut, const QString& strTypeIn, bool blnDynaset)
{
    // BETWEEN includes both ends, so groups 80 and 100 are themselves in the list.
    rsOut = open(QStringLiteral("SELECT * FROM StockLocGroup WHERE SLGType = ") + SqlQuote(strTypeIn) +
                     QStringLiteral(" AND SLGNo BETWEEN 80 AND 100 ORDER BY SLGDesc"),
                 blnDynaset);
}

void LoadUnitsOfMeasure(jet::RecordsetPtr& rsOut, const QString& strOrderFieldIn)
{
    // A field name can't be passed as a quoted value, so it is checked before it is joined into
    // the ORDER BY.
    ulvshared::RequireSafeFieldName(strOrderFieldIn, QStringLiteral("LoadUnitsOfMeasure"));
    rsOut = open(QStringLiteral("SELECT * FROM UoM WHERE UoMCode NOT LIKE ") + kPlaceholder +
                 QStringLiteral(" ORDER BY ") + strOrderFieldIn);
}

// Lists VAT codes in one of two forms: as stored, or with one row for each type letter in
// strTypesIn. blnAll gives the stored form for every code and ignores strTypesIn.
void LoadVATRates(AdoRecordsetPtr& rsOut, const QString& strTypesIn, bool blnIncludeEmpty, bool blnAll)
{
    const QString types = strTypesIn.trimmed().toUpper();
    // One or two letters, each "N" or "G", are accepted. The check is skipped with blnAll, so the
    // types may then be empty.
    bool valid = !types.isEmpty() && types.size() <= 2;
    for (const QChar c : types) valid = valid && (c == QLatin1Char('N') || c == QLatin1Char('G'));
    if (!blnAll && !valid) vb::Raise(33560, QStringLiteral("LoadVATRates"), QStringLiteral("Invalid Type Call"));

    auto rs = inMemory({{"Code", jet::ado::adVarChar, 3}, {"FullDescription", jet::ado::adVarChar, 50},
                        {"Rate", jet::ado::adVarChar, 8}});
    auto codes = open(QStringLiteral("SELECT VatCode, VatPerCent, VatDesc FROM VatCodes") +
                      (blnIncludeEmpty ? QString() : QStringLiteral(" WHERE VatDesc NOT LIKE ") + kPlaceholder) +
                      QStringLiteral(" ORDER BY VatCode"));
    for (; !codes->EOF_(); codes->MoveNext()) {
        const QString code = text(*codes, "VatCode").trimmed();
        const QString rate = vb::Format(codes->Fields(QStringLiteral("VatPerCent")).Value(), QStringLiteral("#0.0"));
        // The last character decides: a code ending in a digit takes the type letters, and one
        // ending in a letter is listed once, as stored.
        const bool numeric = !code.isEmpty() && code.back().isDigit();
        if (blnAll || !numeric) {
            addRow(*rs, {vb::Variant(code), vb::Variant(code + QStringLiteral(" - ") + text(*codes, "VatDesc")),
                         vb::Variant(rate)});
            continue;
        }
        // A net ("N") and a gross ("G") row for each type asked.
        for (const QChar prefix : types) {
            // With types "NG", code "1" and a rate of 20, the rows are "N1 - 20.0%" and "G1 -
            // 20.0%". The rate replaces the stored description here. The prefix uses one of the
            // Code column's 3 characters.
            const QString listed = QString(prefix) + code;
            addRow(*rs, {vb::Variant(listed), vb::Variant(listed + QStringLiteral(" - ") + rate + QLatin1Char('%')),
                         vb::Variant(rate)});
        }
    }
    codes->Close();
    toFirst(*rs);
    rsOut = rs;
}

void LoadVATCalcKeys(AdoRecordsetPtr& rsOut)
{
    // The position in this table becomes the row's code, and each text repeats that number at its
    // start, so entries can't be moved without renumbering them.
    static const char* const keys[9][2] = {
        {"0. Manual Input", "The VAT and discount are typed in"},
        {"1. G : V=0     : N + %D(N)", "Gross amount, no VAT, discount on the net"},
        {"2. G : V=Std : N + V(N) + %D(N)", "Gross amount, VAT on the net, discount on the net"},
        {"3. G : V=Std : N + V(N) + %D(N + V)", "Gross amount, VAT on the net, discount on net and VAT"},
        {"4. G : V=Std : N + V(N + D)+ %D(N)", "Gross amount, VAT on net and discount, discount on the net"},
        {"5. N : V=0     : N + %D(N)", "Net amount, no VAT, discount on the net"},
        {"6. N : V=Std : N + V(N) + %D(N)", "Net amount, VAT on the net, discount on the net"},
        {"7. N : V=Std : N + V(N) + %D(N + V)", "Net amount, VAT on the net, discount on net and VAT"},
        {"8. N : V=Std : N + V(N + D) + %D(N)", "Net amount, VAT on net and discount, discount on the net"},
    };
    auto rs = inMemory({{"Code", jet::ado::adVarChar, 1}, {"FullDescription", jet::ado::adVarChar, 40},
                        {"ToolTipText", jet::ado::adVarChar, 80}});
    for (int i = 0; i < 9; ++i)
        addRow(*rs, {vb::Variant(QString::number(i)), vb::Variant(QString::fromLatin1(keys[i][0])),
                     vb::Variant(QString::fromLatin1(keys[i][1]))});
    toFirst(*rs);
    rsOut = rs;
}

// The two types give separate scales, both numbered from 0 by position: for "ZZ" level 2 is "Low
// Drift 2 Star", for "ZC" it is "Category B Chemical". The type must match in upper case, or error
// 22352 is raised.
void GetLERAPSRatings(AdoRecordsetPtr& rsOut, const QString& strTypeIn)
{
    std::vector<const char*> rows;
    if (strTypeIn == QLatin1String("ZZ"))
        rows = {"Standard Sprayer", "Low Drift 1 Star", "Low Drift 2 Star", "Low Drift 3 Star"};
    else if (strTypeIn == QLatin1String("ZC"))
        rows = {"No Buffer Zone Rqd.", "Category A Chemical", "Category B Chemical"};
    else
        vb::Raise(22352, QStringLiteral("GetLERAPSRatings"), QStringLiteral("Invalid LERAPS Type - ") + strTypeIn);
    auto rs = inMemory({{"Level", jet::ado::adInteger, 0}, {"FullDescription", jet::ado::adVarChar, 25}});
    for (size_t i = 0; i < rows.size(); ++i)
        addRow(*rs, {vb::Variant(std::int32_t(i)), vb::Variant(QString::fromLatin1(rows[i]))});
    toFirst(*rs);
    rsOut = rs;
}

QStringList GetPSWCDefaults()
{
    auto rs = open(QStringLiteral("SELECT CFPSWCDef FROM Control"));
    // A missing control row and a Null value both end as an empty string. Splitting that gives a
    // list with one empty entry, not an empty list, so callers can't test for defaults with
    // isEmpty().
    const QString def = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
    rs->Close();
    return def.split(QLatin1Char(','));
}

// Looks the item up by number alone, without its type. The result is a read-only snapshot, and a
// number that doesn't exist gives a recordset already at its end, so test EOF before reading
// fields.
void OpenDeadstockRecord(jet::RecordsetPtr& rsOut, std::int32_t lngDSIDNoIn)
{
    rsOut = open(QStringLiteral("SELECT * FROM Deadstock WHERE DSIDNo = ") + QString::number(lngDSIDNoIn));
}

} // namespace VarSet
