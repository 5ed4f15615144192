/*
 * Fills in-memory recordsets with the entries a launcher offers, each row a code, a title and an
 * optional mark that it is unavailable. BuildCodeList picks one group of entries from its mode,
 * other mode and area, and the group functions append rows to a Builder in the order they are to
 * be listed. Many of them consult option levels, the home country and the brand in the program's
 * globals, so xavora::g must exist before a group that reads it is built. BuildUserReportList
 * takes its rows from report files on disk instead. Both paths end in makeList, which copies the
 * rows into a new recordset.
 */
#include "app/animals/LauncherLists.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <cstdlib>

namespace LauncherLists {

namespace {

// hasInvalid tells a row that states its availability from one that says nothing: with it false,
// the value of invalid is ignored and never reaches the recordset.
struct Entry {
    QString code;
    QString title;
    bool invalid = false;
    bool hasInvalid = false;
};

// Text is cut to the column sizes here, so a longer code or title loses its tail silently. Codes
// must therefore differ within the first codeSize characters to stay distinct in the list.
AdoRecordsetPtr makeList(const std::vector<Entry>& rows, long codeSize, long descSize)
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, codeSize},
                                       {"FullDescription", jet::ado::adVarChar, descSize},
                                       {"Invalid", jet::ado::adBoolean, 0}});
    for (const Entry& e : rows) {
        rs->AddNew();
        rs->Fields(0) = vb::Variant(e.code.left(int(codeSize)));
        rs->Fields(1) = vb::Variant(e.title.left(int(descSize)));
        // The field is left unassigned for rows made by add, so a reader of the list must allow
        // for a row with no value here as well as for true and false.
        if (e.hasInvalid) rs->Fields(2) = vb::Variant(e.invalid);
        rs->Update();
    }
    // Adding rows leaves the recordset at the last one added; the caller gets it placed at the
    // top. This also runs when rows is empty, as for the MM reports.
    VarSet::ToFirstRow(*rs);
    return rs;
}

// Rows keep the order of the calls, and that is the order of the finished list. Nothing checks for
// duplicates: a code added twice is listed twice.
class Builder {
public:
    void add(const QString& code, const QString& title) { rows.push_back({code, title, false, false}); }
    // The row is kept in the list whether or not it is unavailable, only marked. To leave an entry
    // out altogether, the caller must skip the call.
    void addUnavailableWhen(const QString& code, const QString& title, bool unavailable)
    {
        rows.push_back({code, title, unavailable, true});
    }
    std::vector<Entry> rows;
};

// Drops the sign of an option level, so -2 passes a test for level 2 just as 2 does. Tests that
// read the level directly, such as those on g_intMoveBookLevel, treat a negative one as below 1.
int level(int v) { return std::abs(v); }

// Counts as off when pf has not been made yet, and also when the parameter translates to zero or
// less.
bool databaseOption()
{
    const auto& g = *xavora::g;
    return xavora::pf && xavora::pf->TranslateParamString(g.g_strOptionsDataMax, PSC_DATABASE) > 0;
}

// Reads the setting from the open data set, so without one the answer is off. The text must
// convert to a number other than zero: "1" gives true, while "0" and text that is no number give
// false.
bool locomotionOn()
{
    if (!xavora::pf || !xavora::g_dbDataSet) return false;
    try {
        bool ok = false;
        const double v = xavora::pf->GetParameterField(QStringLiteral("DUZLocoOn"), true, false, QStringLiteral("0")).toDouble(&ok);
        return ok && v != 0;
    } catch (const vb::Error&) {
        return false;   // no parameter kept: off
    }
}

// Two conditions act differently: without the database option the entry is missing, while with the
// option but a database level of 0 it is listed and marked unavailable.
void userDesignedEntry(Builder& b)
{
    if (databaseOption())
        b.addUnavailableWhen(QStringLiteral("UDDR"), QStringLiteral("User Designed Database Reporting"),
                             level(xavora::g->g_intDBLevel) < 1);
}

void ledgerReports(Builder& b)
{
    // Trimmed so that the symbol sits tight against the closing bracket of the product title. The
    // fixed text around it takes 33 characters, which leaves 14 for the symbol before the
    // 47-character column cuts the title.
    const QString cur = xavora::g->g_strCurSymbol.trimmed();
    b.add(QStringLiteral("CTPM"), QStringLiteral("Current Trading Position (Members)"));
    b.add(QStringLiteral("CTPS"), QStringLiteral("Current Trading Position (Suppliers)"));
    b.add(QStringLiteral("YTDM"), QStringLiteral("Year to Date Ledger Trading (Members)"));
    b.add(QStringLiteral("YTDS"), QStringLiteral("Year to Date Ledger Trading (Suppliers)"));
    b.add(QStringLiteral("SSRM"), QStringLiteral("Monthly Ledger Trading (Member)"));
    b.add(QStringLiteral("SSRS"), QStringLiteral("Monthly Ledger Trading (Supplier)"));
    b.add(QStringLiteral("SSRP"), QStringLiteral("Monthly Ledger Trading (Product ") + cur + QStringLiteral(")"));
    b.add(QStringLiteral("SSRQ"), QStringLiteral("Monthly Ledger Trading (Product Qty)"));
    b.add(QStringLiteral("MMP"), QStringLiteral("Product Flow Report"));
}

void udderHealthReports(Builder& b)
{
    b.add(QStringLiteral("HSST"), QStringLiteral("Herd Summary Statistics"));
    b.add(QStringLiteral("HDSUM"), QStringLiteral("Herd Mastitis Summary"));
    b.add(QStringLiteral("HPSCC"), QStringLiteral("Somatic Cell Count Analysis"));
    b.add(QStringLiteral("HPMA"), QStringLiteral("Mastitis Analysis"));
    b.add(QStringLiteral("ISCC"), QStringLiteral("Individual Somatic Cell Counts"));
    b.add(QStringLiteral("MCPS"), QStringLiteral("Monthly Cow Performance Summary"));
    b.add(QStringLiteral("SCCAL"), QStringLiteral("Udder Health Action List"));
    b.add(QStringLiteral("CALM"), QStringLiteral("Calving Monitor"));
    b.add(QStringLiteral("DOLC"), QStringLiteral("Drying Off List (By Calved Date)"));
    b.add(QStringLiteral("DOLD"), QStringLiteral("Drying Off List (By Due Date)"));
}

// The brand decides both which entries appear and where, so the same code can be added in either
// branch below. Keep such a code to one add per branch, or it shows twice for one brand.
void vetReports(Builder& b, bool allOptions)
{
    const auto& g = *xavora::g;
    const bool norvell = xavora::g_intBrandedProduct == BP_NORVELL;
    const QString home = g.g_strHomeCountry;
    if (norvell) {
        b.add(QStringLiteral("HSST"), QStringLiteral("Herd Summary Statistics"));
        b.add(QStringLiteral("FTAC"), QStringLiteral("Fertility Action Chart"));
        b.add(QStringLiteral("FTAT"), QStringLiteral("Fertility Action Table"));
        b.add(QStringLiteral("FTCP"), QStringLiteral("Calving Pattern Report"));
        b.add(QStringLiteral("HHA"), QStringLiteral("Herd Health Analysis"));
        b.addUnavailableWhen(QStringLiteral("LCSR"), QStringLiteral("Mobility / Condition Score Report"), !locomotionOn());
        b.add(QStringLiteral("FTVA"), QStringLiteral("Vets Action List"));
    } else {
        // This group brings its own HSST entry. It stays in the branch for the other brands
        // because BP_NORVELL has already added HSST above.
        if (g.g_intOZRIReports > 0) udderHealthReports(b);
        b.add(QStringLiteral("LCSR"), QStringLiteral("Mobility / Condition Score Report"));
    }
    if (g.g_intMoveBookLevel > 0) {
        b.add(QStringLiteral("MOVE"), QStringLiteral("Movements Report"));
        if (home == QLatin1String("I")) b.add(QStringLiteral("HRDB"), QStringLiteral("Herd Register (BT3)"));
        // Home country "O" matches neither branch, so it gets the movements report but no
        // notification entries, even with all options asked for.
        if (allOptions) {
            if (home == QLatin1String("I")) {
                b.add(QStringLiteral("PPN"), QStringLiteral("Birth Notifications"));
                b.add(QStringLiteral("SBN"), QStringLiteral("Stillbirth Notifications"));
                b.add(QStringLiteral("MMN"), QStringLiteral("Death Notifications"));
            } else if (home != QLatin1String("O")) {
                b.add(QStringLiteral("PPN"), QStringLiteral("Passport Applications"));
                b.add(QStringLiteral("MMN"), QStringLiteral("Movement Notifications"));
            }
        }
    }
    if (norvell) b.add(QStringLiteral("MPF"), QStringLiteral("Milk Production & Forecast"));
    // Only a level of exactly 0 marks the entry; a negative level leaves it available.
    b.addUnavailableWhen(QStringLiteral("NOAH"), QStringLiteral("NOAH Medicine Use"), g.g_intMedBookLevel == 0);
    if (g.g_intOZRIReports > 0 && norvell)
        b.addUnavailableWhen(QStringLiteral("OZRI"), QStringLiteral("OZRI Reports"), level(g.g_intOZRIReports) < 1);
    if (norvell) {
        b.add(QStringLiteral("JOH"), QStringLiteral("Johne's Reports"));
    } else {
        b.add(QStringLiteral("JFTD"), QStringLiteral("Johne's Full Test Details"));
        b.add(QStringLiteral("JHSF"), QStringLiteral("Johne's Individual Cow Summary"));
        b.add(QStringLiteral("JHSG"), QStringLiteral("Johne's Herd Summary"));
    }
}

void ledgerProcesses(Builder& b)
{
    const auto& g = *xavora::g;
    b.add(QStringLiteral("CO"), QStringLiteral("Check Invoices"));
    b.add(QStringLiteral("CQ"), QStringLiteral("Check Member Queries"));
    b.add(QStringLiteral("CS"), QStringLiteral("Check Supplier Queries"));
    b.addUnavailableWhen(QStringLiteral("MS"), QStringLiteral("Members Monthly Statements"), level(g.g_intLMLevel) < 2);
    // Needs both the direct debit flag and a ledger level of at least 2, sign ignored. With the
    // flag set and level 1 the entry is still listed, but marked.
    b.addUnavailableWhen(QStringLiteral("LDD"), QStringLiteral("Direct Debit Processing"),
                         !g.g_blnDD || level(g.g_intLMLevel) < 2);
    b.add(QStringLiteral("MR"), QStringLiteral("Input Receipts from Members"));
    b.add(QStringLiteral("SP"), QStringLiteral("Input Payments to Suppliers"));
    b.add(QStringLiteral("PA"), QStringLiteral("Print Payment Advice"));
    b.add(QStringLiteral("AP"), QStringLiteral("View / Amend Receipts / Payments"));
}

void laboratoryProcesses(Builder& b)
{
    b.add(QStringLiteral("ANR"), QStringLiteral("Add Future Recording"));
    b.add(QStringLiteral("RSA"), QStringLiteral("Record Sample Arrival"));
    b.add(QStringLiteral("PJ"), QStringLiteral("Process Jobs"));
    b.addUnavailableWhen(QStringLiteral("IA"), QStringLiteral("Import Analysis"), true);
    b.add(QStringLiteral("AJS"), QStringLiteral("Record Other Work"));
    b.add(QStringLiteral("RTC"), QStringLiteral("Send Results to Client"));
    b.add(QStringLiteral("CIP"), QStringLiteral("Check for Incomplete Tasks"));
    b.add(QStringLiteral("CIJ"), QStringLiteral("Check for Incomplete Jobs"));
    b.add(QStringLiteral("INV"), QStringLiteral("Create Invoice Summaries"));
}

void milkRecords(Builder& b)
{
    b.add(QStringLiteral("RECP"), QStringLiteral("Print Recording Sheet"));
    b.add(QStringLiteral("MREC"), QStringLiteral("Enter New Milk Recording"));
    b.add(QStringLiteral("EREC"), QStringLiteral("View Previous Milk Recordings"));
    b.add(QStringLiteral("EPRO"), QStringLiteral("View Individual Cow Milk History"));
    if (xavora::g_intBrandedProduct == BP_NORVELL)
        b.add(QStringLiteral("BULK"), QStringLiteral("View/Amend Bulk Tank Recordings"));
}

// BEML is one code with two meanings: for home country "I" its title names births and deaths and
// it depends on g_intBMLevel, elsewhere it names movements and depends on g_intMoveBookLevel. The
// branches exclude each other, so the code occurs at most once.
void softwareLinks(Builder& b, bool allOptions)
{
    const auto& g = *xavora::g;
    const QString home = g.g_strHomeCountry;
    b.add(QStringLiteral("EXPID"), QStringLiteral("Import Data"));
    if (home == QLatin1String("I")) {
        b.addUnavailableWhen(QStringLiteral("BEML"), QStringLiteral("Notify APHIS of Births, Deaths & Still Births"),
                             g.g_intBMLevel < 1);
        b.addUnavailableWhen(QStringLiteral("APHIS"), QStringLiteral("Process APHIS Confirmation Emails"),
                             g.g_intMoveBookLevel < 1);
    } else if (home != QLatin1String("O")) {
        b.addUnavailableWhen(QStringLiteral("BEML"), QStringLiteral("Notify BCMS of Movements & Passports Rqd."),
                             g.g_intMoveBookLevel < 1);
    }
    // Home countries "I" and "O" see this entry only when all options are asked for; any other
    // country sees it regardless.
    if (allOptions || (home != QLatin1String("I") && home != QLatin1String("O")))
        b.addUnavailableWhen(QStringLiteral("VAB"), QStringLiteral("Amend Passport Records"), g.g_intMoveBookLevel < 1);
    if (xavora::g_intBrandedProduct != BP_OZRI)
        b.addUnavailableWhen(QStringLiteral("SAB"), QStringLiteral("Export to NMR/CIS Recorder"), !g.g_blnHMMROOutput);
    b.add(QStringLiteral("LREC"), QStringLiteral("Livestock Reconciliation"));
}

void mergeAdditionalData(Builder& b)
{
    if (xavora::g->g_intXavLevel != 8)
        b.add(QStringLiteral("XavIETO"), QStringLiteral("Create Event from Treatment/Observation"));
    b.add(QStringLiteral("XavICSV"), QStringLiteral("Merge Event Data (CSV Format)"));
    b.add(QStringLiteral("XavIREC"), QStringLiteral("Merge CDL Milk Recording Data"));
    b.add(QStringLiteral("XavLREC"), QStringLiteral("Livestock Reconciliation"));
}

// The caption is optional: a caller that does not want it passes a null pointer.
void setCaption(QString* frameCaption, const QString& caption)
{
    if (frameCaption) *frameCaption = caption;
}

} // namespace

// The comparisons are case-sensitive. An area other than "OT", or a mode other than "RPT" and
// "ACT", gives an empty list and leaves the caption as it was; an unknown other mode under a known
// mode falls to that mode's general caption. For example, "OT", "ACT", "EXPA" gives four rows, or
// five when the brand is BP_NORVELL.
AdoRecordsetPtr BuildCodeList(const QString& strMode, const QString& strOtherMode, const QString& strArea,
                              bool blnAllOptions, QString* frameCaption)
{
    Builder b;
    if (strArea == QLatin1String("OT")) {
        if (strMode == QLatin1String("RPT")) {
            if (strOtherMode == QLatin1String("LM")) {
                setCaption(frameCaption, QStringLiteral("Ledger Reports"));
                ledgerReports(b);
                userDesignedEntry(b);
            } else if (strOtherMode == QLatin1String("MM")) {
                // an empty list, the caption unchanged
            } else if (strOtherMode == QLatin1String("OZRImR")) {
                setCaption(frameCaption, QStringLiteral("OZRI Reports"));
                b.add(QStringLiteral("FRS"), QStringLiteral("Scheduled Recordings"));
                b.add(QStringLiteral("RH"), QStringLiteral("Recordings History"));
                b.add(QStringLiteral("ER"), QStringLiteral("Lapsed Recordings"));
                b.add(QStringLiteral("SEL"), QStringLiteral("Selective Reports"));
            } else if (strOtherMode == QLatin1String("EXPR")) {
                setCaption(frameCaption, QStringLiteral("Reports"));
                vetReports(b, blnAllOptions);
            } else {
                setCaption(frameCaption, QStringLiteral("Other Reports"));
                userDesignedEntry(b);
            }
        } else if (strMode == QLatin1String("ACT")) {
            if (strOtherMode == QLatin1String("LM")) {
                setCaption(frameCaption, QStringLiteral("Ledger Processes"));
                ledgerProcesses(b);
            } else if (strOtherMode == QLatin1String("OZRImA")) {
                setCaption(frameCaption, QStringLiteral("Processes"));
                laboratoryProcesses(b);
            } else if (strOtherMode == QLatin1String("EXPA")) {
                setCaption(frameCaption, QString());
                milkRecords(b);
            } else if (strOtherMode == QLatin1String("EXPEI")) {
                setCaption(frameCaption, QString());
                softwareLinks(b, blnAllOptions);
            } else if (strOtherMode == QLatin1String("XavSL")) {
                setCaption(frameCaption, QString());
                mergeAdditionalData(b);
            } else {
                setCaption(frameCaption, QStringLiteral("Other Actions"));
            }
        }
    }
    // The longest fixed title above has 45 characters and the longest code 7, so both fit; check
    // these widths when adding an entry.
    return makeList(b.rows, 8, 47);
}

QString UserReportFolder() { return os::joinPath(os::appPath(), QStringLiteral("Advanced Reports")); }

QStringList UserReportFileNames()
{
    // The blank first name takes index 0, so that the files count from 1 and a file's index equals
    // the number in its list code. With no folder the result is this one blank name.
    QStringList names{QString()};
    const QString folder = UserReportFolder();
    if (os::folderExists(folder)) names += os::listFolder(folder, QStringLiteral("UDDR*.ULV"));
    return names;
}

// A code such as "3ARS" stands for names[3] of UserReportFileNames. The folder is read afresh on
// each call, so the number fits a later reading only while the files and their order are
// unchanged.
AdoRecordsetPtr BuildUserReportList()
{
    std::vector<Entry> rows{{QStringLiteral("ARN"), QStringLiteral("Design a New Report"), false, false}};
    const QStringList files = UserReportFileNames();
    // Starts at 1 to pass over the blank name; the design entry above has taken the first row.
    for (int i = 1; i < files.size(); ++i) {
        const QString& f = files[i];
        const int dot = f.indexOf(QLatin1Char('.'));
        // The title is what lies between the four letters "UDDR" and the first dot, at most 32
        // characters: "UDDRMilk.ULV" has its dot at 8, so 4 characters from place 4 give "Milk".
        // Files alike up to the first dot share a title and differ only by their number.
        const QString title = f.mid(4, (dot < 0 ? f.size() : dot) - 4).left(32);
        rows.push_back({QString::number(i) + QStringLiteral("ARS"), title, false, false});
    }
    // Six places hold the suffix "ARS" and a file number of up to three digits.
    return makeList(rows, 6, 42);
}

} // namespace LauncherLists
