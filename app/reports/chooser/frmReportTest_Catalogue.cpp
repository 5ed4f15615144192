// The report catalogue of the chooser: the areas and their groups, the codes
// each group lists, the title of every code, and the filling of the report
// list from them.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/startup/DataSetGlobals.h"
#include "app/ui/ImageList.h"
#include "app/ui/modResize.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QHash>
#include <QTreeWidget>

using namespace forms;

namespace {

// One tree node of the Reports area. Apart from "ALL", a key is used in three places: as the
// node's key, as the lookup into groupCodes and in the calls LoadGroupReports makes for "ALL". A
// new group has to be entered in each of them; without a groupCodes entry its list stays empty.
struct Group {
    const char* key;
    const char* text;
};

// Groups of the Reports area, in tree order ("FAV" is added by the tab click).
const Group kReportGroups[] = {{"ALL", "All Reports"},     {"FER", "Fertility"},
                               {"NAP", "Nutrition & Production"}, {"LMN", "Lameness"},
                               {"MAS", "Mastitis"},         {"OTH", "Other Reports"},
                               {"JOH", "Johne's Reports"},  {"SUM", "Summaries"},
                               {"GAS", "Growth & Sales"},   {"DPF", "Dairy Performance"},
                               {"SHP", "Sheep"}};

// Codes of each group of the Reports area, in the order they are added.
const QHash<QString, QStringList>& groupCodes()
{
    // Built once on first use. A code may stand in two groups: HDSUM is under MAS and SUM, FTSUM
    // under FER and SUM, PRSUM under NAP and SUM. "All Reports" still shows it once, because the
    // list refuses a second item with the same key. A code added here also needs a title that
    // titleOf can find, or AddReportItem reports it as not found.
    static const QHash<QString, QStringList> codes{
        {QStringLiteral("FER"), {"FTSH", "FTCO", "FTPR", "FTAC", "FTVA", "CALM", "FTSUM"}},
        {QStringLiteral("NAP"), {"MHPS", "MMP", "MCPS", "MBCS", "PRSUM"}},
        {QStringLiteral("LMN"), {"HHAL", "HLMOB", "MOLA", "HLAL"}},
        {QStringLiteral("MAS"), {"MACON", "HHAZ", "HPMA", "HPSCC", "ISCC", "SCCAL", "HDSUM"}},
        {QStringLiteral("OTH"), {"HHA"}},
        {QStringLiteral("SUM"), {"HDSUM", "FTSUM", "PRSUM", "HERDS", "BLOCK"}},
        {QStringLiteral("JOH"), {"JFTD", "JCSR", "JHSF", "JHSG"}},
        {QStringLiteral("GAS"), {"COST", "SALE", "MARG", "WEIG", "PPR", "CAF", "ANIR", "FEED", "MED", "NOAHH"}},
        {QStringLiteral("DPF"), {"DCPR", "DMPR", "DYPR", "DLLS", "DLHS", "FIND", "FTAT"}},
        {QStringLiteral("SHP"), {"SMVT", "SLAM", "SLDN", "SLDT", "SLSW", "SFIN", "SSAL", "SEHS", "SSVP", "SFGN", "SMED",
                                "STM"}},
    };
    return codes;
}

// The Johne's codes: short title and full title.
const QHash<QString, QPair<QString, QString>>& johnesTitles()
{
    // The short title serves the Johne's group, whose name already gives the subject; the full
    // title serves "All Reports", where these stand among others, and goes into m_dicReportTitles.
    // titleOf looks here before the fixed titles, so these codes have no entry there.
    static const QHash<QString, QPair<QString, QString>> titles{
        {QStringLiteral("JFTD"), {QStringLiteral("Full Test Details"), QStringLiteral("Johne's Full Test Details")}},
        {QStringLiteral("JCSR"), {QStringLiteral("Current Status"), QStringLiteral("Current Johne's Status")}},
        {QStringLiteral("JHSF"),
         {QStringLiteral("Individual Cow Summary"), QStringLiteral("Johne's Individual Cow Summary")}},
        {QStringLiteral("JHSG"), {QStringLiteral("Herd Summary"), QStringLiteral("Johne's Herd Summary")}},
        {QStringLiteral("JRBY"), {QStringLiteral("Results By"), QStringLiteral("Johne's Results By")}},
    };
    return titles;
}

// Titles of every other code the chooser knows ("VPE", "HRDB" and "BLOCK"
// depend on the installation and are worked out in titleOf).
const QHash<QString, QString>& fixedTitles()
{
    // Built on first use by a lambda called on the spot. The keys are report codes: "MAS" is an
    // account report here but the Mastitis group in the tree, each looked up in its own table. The
    // "OZRI " in some titles is removed by AddReportItem for the list.
    static const QHash<QString, QString> titles = [] {
        const char* pairs[][2] = {
            {"FTSH", "Heat Detection"},
            {"FTCO", "Fertility Performance"},
            {"FTPR", "Pregnancy Rate"},
            {"FTAC", "Fertility Action Chart"},
            {"FTVA", "Vets Action List"},
            {"CALM", "Calving Pattern"},
            {"FTSUM", "Herd Fertility Summary"},
            {"MHPS", "Herd Production summary"},
            {"MMP", "Milk Production"},
            {"MCPS", "OZRI Monthly Cow Performance Summary"},
            {"MBCS", "Condition Score Analysis"},
            {"PRSUM", "Herd Production Summary"},
            {"HHAL", "Lameness Incidence"},
            {"HLMOB", "Score Analysis"},
            {"MOLA", "Mobility Analysis"},
            {"HLAL", "Lameness Action List"},
            {"MACON", "Mastitis Contribution"},
            {"HHAZ", "Mastitis Incidence"},
            {"HPMA", "OZRI Mastitis Analysis"},
            {"HPSCC", "OZRI Somatic Cell Count Analysis"},
            {"ISCC", "OZRI Individual Somatic Cell Counts"},
            {"SCCAL", "OZRI Udder Health Action List"},
            {"HDSUM", "Herd Mastitis Summary"},
            {"HHA", "Event Incidence Reporter"},
            {"HERDS", "Herd Summary"},
            {"BARN", "Design A New Report"},
            {"PL", "Profit / Loss"},
            {"TBYS", "Trial Balance (as at Year Start)"},
            {"TBYE", "Trial Balance (as at Year End)"},
            {"BS", "Balance Sheet"},
            {"DC", "Debtors / Creditors"},
            {"DCYS", "Debtors / Creditors (as at Year Start)"},
            {"DCYE", "Debtors / Creditors (as at Year End)"},
            {"PAY", "Payments / Receipts"},
            {"AUDN", "Audit Trail (By Nominal)"},
            {"AUDS", "Audit Trail (Sequential)"},
            {"CFR", "Capital Flow"},
            {"BCF", "Cashflow Reports"},
            {"BCFAC", "Monthly Cashflow"},
            {"BCFBU", "Cashflow Budget"},
            {"BCFABF", "Cashflow Actual / Budget Forecast"},
            {"BCFABM", "Cashflow Actual / Budget Monthly"},
            {"BCFABYTD", "Cashflow Actual / Budget to Date"},
            {"BIF", "Invoice-Flow Reports"},
            {"BIFAC", "Monthly Invoice-Flow"},
            {"BPL", "Profit & Loss Reports"},
            {"BPLAC", "Monthly Profit & Loss"},
            {"BPLBU", "Profit / Loss Budget"},
            {"BPLABM", "Profit / Loss Actual / Budget Forecast"},
            {"BPLABYTD", "Profit / Loss Actual / Budget to Date"},
            {"BUBS", "Balance Sheet Reports"},
            {"MAS", "Enterprise / Management Account Report"},
            {"CSL", "Customer / Supplier Ledger"},
            {"SEL", "Selective Reports"},
            {"OCY", "Outside Current Year"},
            {"VNC", "VAT Not Claimed (as at Year End)"},
            {"YEBR", "Bank Reconciliation (as at Year End)"},
            {"FYS", "Five Year Summary"},
            {"CAT", "Cash Audit Trail"},
            {"MOVE", "Movements"},
            {"TBMS", "TB Movement Status"},
            {"EXT", "Daily Bovine Statistics"},
            {"MAFF", "Old Subsidy Claims"},
            {"PPNNI", "Birth Notifications"},
            {"SBN", "Stillbirth Notifications"},
            {"MMNNI", "Death Notifications"},
            {"PPN", "Passport Applications"},
            {"MMN", "Movement Notifications"},
            {"MED", "Health / Events"},
            {"NOAH", "NOAH Medicine Use"},
            {"NOAHH", "NOAH Medicine Use"},
            {"FEED", "Feed Reports"},
            {"WEIG", "Animal Weight Gain"},
            {"COST", "Cost Performance"},
            {"SALE", "Beef Animal Sale Performance"},
            {"PPR", "Beef Animal Profit Performance"},
            {"MARG", "Animal (Buy / Sell) Margin"},
            {"FTAT", "Fertility Action Table"},
            {"FTNB", "Cows Not Seen Bulling"},
            {"FTNS", "Cows Not Served"},
            {"FTRL", "Bulling/Return Listing"},
            {"FTPD", "Cows / Heifers Due for PD"},
            {"FDDD", "Cows Due to be Dry by Due Date"},
            {"FDDC", "Cows Due to be Dry by Calved Date"},
            {"FTDC", "Cows / Heifers Due to Calve"},
            {"FAPD", "Cows / Heifers Assumed PD+"},
            {"FNIC", "Cows Not In Calf"},
            {"FTHL", "Full Herd Listing"},
            {"SVPF", "Service Performance"},
            {"FIND", "Fertility Indices"},
            {"CAF", "Current Calves At Foot"},
            {"DCPR", "Dairy Margins"},
            {"DMPR", "Milk Quality"},
            {"DYPR", "Milk Yield Performance"},
            {"DLLS", "Last Lactation Summary"},
            {"DLHS", "Lactation History Summary"},
            {"DCON", "Events List for Milk Recorder"},
            {"RECS", "Recording Sheet"},
            {"ANIR", "Animal Relations"},
            {"BMAR", "User Designed Reporting"},
            {"HSST", "OZRI Herd Summary Statistics"},
            {"DOLC", "OZRI Drying Off List (By Calved Date)"},
            {"DOLD", "OZRI Drying Off List (By Due Date)"},
            {"LCSR", "Mobility / Condition Scoring"},
            {"GPM", "Group Moves"},
            {"PHS", "Physical Summary"},
            {"CAP", "Crop Assurance"},
            {"HI", "Harvest Intervals"},
            {"VAL", "Growing Crop Valuation"},
            {"USEC", "Usage Costing Summary"},
            {"IFR", "Individual Field"},
            {"GMSR", "Gross Margin Summary"},
            {"FCR", "Cropping"},
            {"WRKS", "Work Sheets"},
            {"FGM", "Gross Margin Detail"},
            {"FCP", "Cost Per Area"},
            {"FVQ", "Value + Quantity"},
            {"FUS", "Fertiliser Usage Summary"},
            {"RBIR", "RB209 Information"},
            {"FNVZ", "Whole Farm NVZ"},
            {"IFNU", "Individual Field Crop N Requirement"},
            {"WFH", "Whole Field History"},
            {"IACS", "View IACS Data Sheets"},
            {"SMVT", "Movements"},
            {"STM", "Sheep/Goat Movement Book"},
            {"SPRM", "Movements Summary"},
            {"SMED", "Health / Events"},
            {"NOAHS", "NOAH Medicine Use"},
            {"FEEDS", "Feed Reports"},
            {"SLAM", "Lambing Summary"},
            {"SLDN", "Lamb Destination"},
            {"SLDT", "Lambing Details"},
            {"SLSW", "Lamb Weights"},
            {"SFIN", "Financial Summary"},
            {"SSAL", "Sales"},
            {"SFNS", "Ewes Not Served"},
            {"SFET", "Ewes To The Tup"},
            {"SFPD", "Ewes Due for Scan"},
            {"SFDL", "Ewes Due to Lamb"},
            {"SFFL", "Full Flock Listing"},
            {"SSVP", "Ram Performance"},
            {"SFGN", "Genetics Summary"},
            {"SEHS", "Ewe History Summary"},
            {"RECSS", "Recording Sheet"},
            {"SREL", "Animal Relations"},
            {"SNET", "No EarTag Sheep"},
            {"SNAE", "No Action/Event Sheep"},
            {"SARN", "Design A New Report"},
            {"SMAR", "User Designed Reporting"},
            {"FHA", "Flock Health Analysis"},
            {"TTCSVB", "TruTest CSV File"},
            {"TTCSVS", "TruTest CSV File"},
            {"STKLST", "Dead/Sales Stock Audit Trail"},
            {"PLST", "Dead/Sales Stock Listing"},
            {"CF", "Stock Cashflow"},
            {"NOAHDS", "NOAH Purchase Register"},
            {"SRG", "Sales Register"},
            {"AUDDS", "Usage Audit Trail"},
        };
        QHash<QString, QString> h;
        for (const auto& p : pairs) h.insert(QString::fromLatin1(p[0]), QString::fromLatin1(p[1]));
        return h;
    }();
    return titles;
}

// Codes the title table knows but the list never shows here.
bool neverListed(const QString& code)
{
    // With home country "I", PPNNI, SBN and MMNNI can be listed and PPN and MMN cannot; with "O"
    // none of the five can; with another value just PPN and MMN can. MHPS is refused everywhere,
    // although the NAP group names it, and RBIR needs g_intFMRecordRB209 to be at least 1.
    const QString home = xavora::g->g_strHomeCountry;
    if (code == QLatin1String("MHPS")) return true;
    if ((code == QLatin1String("PPNNI") || code == QLatin1String("SBN") || code == QLatin1String("MMNNI")) &&
        home != QLatin1String("I"))
        return true;
    if ((code == QLatin1String("PPN") || code == QLatin1String("MMN")) &&
        (home == QLatin1String("I") || home == QLatin1String("O")))
        return true;
    if (code == QLatin1String("RBIR") && xavora::g_intFMRecordRB209 < 1) return true;
    return false;
}

} // namespace

// The title the catalogue holds for a code; false when the code is unknown.
static bool titleOf(const QString& code, bool qlExports, const QString& smallImage, QString& title)
{
    // The codes whose title depends on a setting or on the caller are settled before the tables
    // are searched. The title is written only when true is returned, so on false the caller keeps
    // what it passed in.
    if (code == QLatin1String("VPE")) {
        title = qlExports ? QStringLiteral("Previous QL Exports") : QStringLiteral("Previous VAT Periods");
        return true;
    }
    if (code == QLatin1String("HRDB")) {
        title = xavora::g->g_strHomeCountry == QLatin1String("I") ? QStringLiteral("Herd Register (BT3)")
                                                                   : QStringLiteral("Herd Book");
        return true;
    }
    if (code == QLatin1String("BLOCK")) {
        title = QStringLiteral("Print/Email All");
        // The image name tells where the entry is shown. Among the favourites it stands apart from
        // its Summaries group, so there the title becomes "Print/Email All Summaries".
        if (smallImage.compare(QLatin1String("Fav"), Qt::CaseInsensitive) == 0) title += QStringLiteral(" Summaries");
        return true;
    }
    const auto j = johnesTitles().constFind(code);
    if (j != johnesTitles().constEnd()) {
        title = j->first;
        return true;
    }
    const auto f = fixedTitles().constFind(code);
    if (f == fixedTitles().constEnd()) return false;
    title = *f;
    return true;
}

// A code that is held back returns without a message, an unknown one brings up a message and is
// then added under an empty name, and a known one is added under its title. Keys are unique in the
// list, so the first call for a code settles its text and image.
void frmReportTest::AddReportItem(const QString& strCode, const QString& strSmallImage, bool blnJohnesTitle)
{
    QString title;
    const bool known = titleOf(strCode, m_blnQLExports, strSmallImage, title);
    if (known && neverListed(strCode)) return;
    if (!known) {
        const QString prefix = strCode.left(4);
        // Keys of saved designs, such as "BMAR|Weekly", have no title in the tables and are passed
        // over silently; addDesignEntries lists the BMAR ones. The bare codes "BMAR" and "SMAR"
        // are known and do not get here.
        if (prefix == QLatin1String("BMAR") || prefix == QLatin1String("SMAR")) return;
        modResize::MsgBoxCenterOnForm(QStringLiteral("REPORT CODE NOT FOUND!! : ") + strCode, vbOKOnly, QString(),
                                      this);
        title.clear();
    }
    const auto j = johnesTitles().constFind(strCode);
    if (j != johnesTitles().constEnd()) {
        title = blnJohnesTitle ? j->second : j->first;
        // Keeps the full title even when the list shows the short one; the first entry for a code
        // stays.
        if (!m_dicReportTitles.contains(strCode)) m_dicReportTitles.insert(strCode, j->second);
    }
    try {
        // The text is the title without "OZRI ": "OZRI Mastitis Analysis" is listed as "Mastitis
        // Analysis". QString's replace changes the string it is called on, hence the copy. A
        // duplicate key throws here, before setItemImage, so the first item keeps its image too.
        ListItem* item = lvListView->ListItems().Add(0, strCode, QString(title).replace(QStringLiteral("OZRI "), QString()));
        setItemImage(item, strSmallImage.isEmpty() ? QStringLiteral("FileAmendable") : strSmallImage);
    } catch (const vb::Error&) {
        // Already listed: the first entry stays.
    }
}

// Adds the top-level nodes of one area; a key other than VET, BM or FAV adds nothing. Nodes are
// appended to what the tree already holds, so it has to be emptied before another area is built.
void frmReportTest::addAreaGroups(const QString& strArea)
{
    auto add = [this](const QString& key, const QString& text, const QString& image) {
        Node* node = tvTreeView->Nodes().Add(nullptr, tvwLast, key, text);
        setNodeImage(node, image);
    };
    if (strArea == QLatin1String("VET")) {
        for (const Group& grp : kReportGroups)
            add(QString::fromLatin1(grp.key), QString::fromUtf8(grp.text), QStringLiteral("BMClosedFolder"));
    } else if (strArea == QLatin1String("BM")) {
        add(QStringLiteral("UDR"), QStringLiteral("User Designed"), QStringLiteral("BMClosedFolder"));
    } else if (strArea == QLatin1String("FAV")) {
        add(QStringLiteral("ALL"), QStringLiteral("All Reports"), QStringLiteral("STClosedFolder"));
    }
}

// Works in two roles. The outer call, with an empty key, clears the list, fills it for the
// selected node, then marks favourites, sorts, selects and clicks. Under "ALL" it calls itself
// with group keys, and those inner calls only add items. The stages have their own try blocks, so
// an error in one still lets the later ones run.
void frmReportTest::LoadGroupReports(const QString& strGroupKey, bool blnWithoutBlock, bool blnJohnesTitles)
{
    const bool outer = strGroupKey.isEmpty();
    // Kept beside group because the two can differ: in mode "RPT|UD" group is forced to "UDR"
    // while chosen still tells which node is selected.
    const QString chosen = selectedGroupKey();
    QString group = outer ? chosen : strGroupKey;
    if (outer) {
        try {
            lblAddToFav->Caption(QStringLiteral("Add To Favourites"));
            lvListView->ListItems().Clear();
            lvListView->ColumnHeaders().Clear();
            lvListView->ColumnHeaders().Add(0, QString(), QStringLiteral("Report Name"), lvListView->Width() - 400);
            lvListView->tree()->setHeaderHidden(true);
            // Sorting stays off while items are added and is applied once at the end.
            lvListView->Sorted(false);
        } catch (const vb::Error&) {
        }
    }

    const QString area = selectedAreaKey();
    try {
        if (area == QLatin1String("VET")) {
            if (group == QLatin1String("ALL")) {
                // A code met again in a later group is dropped: HDSUM comes in with MAS, and the
                // attempt from SUM below adds nothing.
                for (const char* g : {"FER", "NAP", "LMN", "MAS", "OTH", "GAS", "DPF", "SHP"})
                    LoadGroupReports(QString::fromLatin1(g));
                // True leaves BLOCK out, so "Print/Email All" is listed under Summaries but not
                // under All Reports.
                LoadGroupReports(QStringLiteral("SUM"), true);
                // Asks for full titles, so JHSG is listed as "Johne's Herd Summary" and cannot be
                // taken for HERDS, "Herd Summary".
                LoadGroupReports(QStringLiteral("JOH"), false, true);
            } else if (group == QLatin1String("FAV")) {
                // The caption follows the list, since what is shown here is a favourite already.
                // The outer call sets the add caption at its start, so choosing another group
                // brings that back.
                lblAddToFav->Caption(QStringLiteral("Remove From Favourites"));
                LoadFavourites(m_strCurrentArea);
            } else {
                for (const QString& code : groupCodes().value(group)) {
                    if (code == QLatin1String("BLOCK") && blnWithoutBlock) continue;
                    AddReportItem(code, QString(), blnJohnesTitles);
                }
            }
        } else if (area == QLatin1String("BM")) {
            if (m_strChooserMode == QLatin1String("RPT|UD")) group = QStringLiteral("UDR");
            if (group == QLatin1String("UDR")) {
                // "Design A New Report" is left out when the "ALL" node is selected; the saved
                // designs are listed either way.
                if (chosen != QLatin1String("ALL")) AddReportItem(QStringLiteral("BARN"));
                addDesignEntries(chosen);
            }
        } else if (area == QLatin1String("FAV")) {
            if (group == QLatin1String("ALL")) {
                lblAddToFav->Caption(QStringLiteral("Remove From Favourites"));
                // This area shows the favourites kept in the "VET" section, not in one of its own.
                LoadFavourites(QStringLiteral("VET"));
                lvListView->SortKey(0);
                lvListView->SortOrder(lvwAscending);
                // Switching Sorted on orders the items once by their text; switching it off again
                // lets later additions stay where they are put. The final sort further down skips
                // this area.
                lvListView->Sorted(true);
                lvListView->Sorted(false);
            }
        }
    } catch (const vb::Error&) {
        // Whatever was added stays listed.
    }
    // Inner calls stop here: marking, sorting and the click must happen once, over the complete
    // list.
    if (!outer) return;

    try {
        // Positions run from 1 to Count. The "Fav" image replaces the one given when the item was
        // added, which is why this waits until the list is full.
        for (int i = 1; i <= lvListView->ListItems().Count(); ++i) {
            ListItem* item = lvListView->ListItems().Item(i);
            if (IsFavourite(item->Key())) setItemImage(item, QStringLiteral("Fav"));
        }
    } catch (const vb::Error&) {
    }
    try {
        if (area != QLatin1String("FAV")) {
            lvListView->SortKey(0);
            lvListView->SortOrder(lvwAscending);
            lvListView->Sorted(true);
            // Item 1 is taken after the sort, so it is the first by name and not the first added.
            // An empty list has no item 1, hence the count test.
            if (lvListView->ListItems().Count() > 0) lvListView->SelectedItem(lvListView->ListItems().Item(1));
        }
    } catch (const vb::Error&) {
    }
    try {
        // Handles the new selection as if the user had clicked it, so that what depends on the
        // chosen report follows the new list. It runs for an empty list as well.
        lvListView_Click();
    } catch (const vb::Error&) {
    }
}

QString frmReportTest::DesignsFolder()
{
    // The path is built with backslashes; code that goes to the disk passes it through
    // os::nativePath first, as addDesignEntries does.
    return os::toOriginal(ulvshared::AppPath()) + QStringLiteral("\\Advanced Reports\\");
}

QString frmReportTest::DesignNameOfFile(const QString& strFileName)
{
    // The first dot counts, not the last: "BMARCows.v2.ULV" is cut at index 8 to "BMARCows", and
    // dropping four characters leaves "Cows". A name without a dot is used whole, and four
    // characters or fewer before the dot give an empty name.
    const int dot = strFileName.indexOf(QLatin1Char('.'));
    const QString upToDot = dot < 0 ? strFileName : strFileName.left(dot);
    return upToDot.mid(4);
}

// Reads the folder anew on each call, so designs saved since the last one appear. A missing folder
// adds nothing and gives no message.
void frmReportTest::addDesignEntries(const QString& strChosenGroup)
{
    const QString folder = os::nativePath(DesignsFolder());
    if (!os::folderExists(folder)) return;
    for (const QString& file : os::listFolder(folder, QStringLiteral("BMAR*.ULV"))) {
        const QString name = DesignNameOfFile(file);
        // Only the shown text is cut to 32 characters. The key keeps the full name, so two designs
        // alike in their first 32 characters show the same text but stay separate items.
        const QString shown = name.left(32);
        try {
            // Under the "UDR" node the name stands alone; from another node Weekly reads "User
            // Designed - Weekly". Files that give the same design name share a key: with
            // "BMARCows.ULV" and "BMARCows.v2.ULV" the second Add throws, and the loop goes on to
            // the next file.
            ListItem* item = lvListView->ListItems().Add(
                0, QStringLiteral("BMAR|") + name,
                strChosenGroup == QLatin1String("UDR") ? shown : QStringLiteral("User Designed - ") + shown);
            setItemImage(item, QStringLiteral("FileAmendable"));
        } catch (const vb::Error&) {
        }
    }
}
