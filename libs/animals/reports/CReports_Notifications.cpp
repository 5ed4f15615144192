// The notification reports on the report screen's hierarchical grid: the
// births notified for passports, the still-births and the deaths and
// movements notified, each with the identifiers of the service the farm's
// country notifies, and outside Northern Ireland the time the cattle
// tracing service accepted each notification, read from its reply files.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CReports_GridCells.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QDate>
#include <QTime>

#include <iterator>

namespace {

namespace notifyCells = reportgridcells;

// Passport applications.  The Northern Ireland births carry no days column.
const char* const kPassportColumns[] = {
    "LSIDNo", "LSEarTag", "LSEarTagSort", "LSMgtCode", "LSMgtCodeSort", "LSDoB", "LSDoBSort",
    "Days",   "Sex",      "Breed",        "Colour",    "Holding",       "Status", "TransactionID",
    "ReceiptID", "PassportReceived", "PassportReceivedSort", "SubmissionDate", "SubmissionDateSort",
    "AcceptDateTime", "AcceptDateTimeSort"};
// Same fields as the list above without Days, so each field from Sex on sits one column lower: Sex
// is column 7 here and 8 there. A field's place in the list is its grid column, which is why the
// layouts address columns by name through ListCol and not by number.
const char* const kPassportColumnsNI[] = {
    "LSIDNo", "LSEarTag", "LSEarTagSort", "LSMgtCode", "LSMgtCodeSort", "LSDoB", "LSDoBSort",
    "Sex",    "Breed",    "Colour",       "Holding",   "Status",        "TransactionID", "ReceiptID",
    "PassportReceived", "PassportReceivedSort", "SubmissionDate", "SubmissionDateSort", "AcceptDateTime",
    "AcceptDateTimeSort"};
// Eleven fields in the order of the grid's columns. There is no submission or acceptance date
// among them, so the still-birth layout has no reply file to look up.
const char* const kStillBirthColumns[] = {"LSIDNo",    "LSEarTag", "LSEarTagSort", "LSMgtCode",
                                          "LSMgtCodeSort", "Calved", "CalvedSort", "Comment",
                                          "Status",    "TransactionID", "ReceiptID"};
// The movements: the two queries give the identifiers and the submission
// date in different orders.
const char* const kMovementNotifyColumns[] = {
    "LSIDNo",  "LSEarTag", "LSEarTagSort", "LSMgtCode",       "LSMgtCodeSort", "DoD",      "DoDSort",
    "MannerOfDisposal", "PlaceOfDisposal", "Holding",       "Moved",          "Date",     "DateSort",
    "Status",  "SubmissionDate", "SubmissionDateSort", "TransactionID", "ReceiptID", "AcceptDateTime",
    "AcceptDateTimeSort"};
// Both movement lists hold twenty fields, so taking the wrong one would not show in the column
// count. It would swap the contents: here the identifiers are columns 14 and 15 and the submission
// date 16 and 17, in the list above the other way round.
const char* const kMovementNotifyColumnsNI[] = {
    "LSIDNo",  "LSEarTag", "LSEarTagSort", "LSMgtCode",       "LSMgtCodeSort", "DoD",      "DoDSort",
    "MannerOfDisposal", "PlaceOfDisposal", "Holding",       "Moved",          "Date",     "DateSort",
    "Status",  "TransactionID", "ReceiptID", "SubmissionDate", "SubmissionDateSort", "AcceptDateTime",
    "AcceptDateTimeSort"};

// With no global state loaded this answers false, so the layouts fall back to the form used
// outside Northern Ireland.
bool northernIreland() { return ulvanimals::g && ulvanimals::g->g_strHomeCountry == QLatin1String("I"); }

// Without a data access object the answer is false, and the layouts then stop at headings and sort
// links instead of touching rows.
bool notificationRowsExist(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    return ulvanimals::DAO_ADO && ulvanimals::DAO_ADO->ADORecordsExistNew(rs);
}

} // namespace

// Accepts only ASCII letters, digits, hyphen and underscore, because the text becomes part of a
// file name. A dot, slash, backslash or colon fails, so "12-AB_3" passes while "..\x" is refused
// at its first character. The ranges are written out since QChar's own letter test also accepts
// letters of other alphabets.
bool CReports::IsSafeReplyFileID(const QString& strID)
{
    // The loop below would accept an empty text, as it has no character to refuse.
    if (strID.isEmpty()) return false;
    for (const QChar ch : strID) {
        const bool ok = (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                        (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
                        (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('-') ||
                        ch == QLatin1Char('_');
        if (!ok) return false;
    }
    return true;
}

// Splits an XML time stamp at its "T" and converts each half by itself, giving display text and a
// day number with the time as its fraction. "2004-03-15T10:20:30.123" becomes "15/03/04 10:20:30"
// and about 38061.43, the time being 37230 of 86400 seconds. If only one half can be read, text
// and value come from that half alone.
void CReports::ConvertXMLDateTime(const QString& strIn, QString& strOut, float& sngOut)
{
    // Both results are cleared before the early returns, so an empty input or one without a "T"
    // hands back empty text and 0 and not what the caller's variables held before.
    strOut.clear();
    sngOut = 0;
    if (strIn.isEmpty()) return;
    const int t = strIn.indexOf(QLatin1Char('T'));
    if (t < 0) return;
    const QString datePart = strIn.left(t);
    QString timePart = strIn.mid(t + 1);
    const int dot = timePart.indexOf(QLatin1Char('.'));
    // The format below must match the whole text, so the fraction of a second and whatever follows
    // it are cut off first.
    if (dot >= 0) timePart = timePart.left(dot);
    const QDate date = QDate::fromString(datePart, QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(timePart, QStringLiteral("HH:mm:ss"));
    double value = 0;
    bool hasValue = false;
    if (date.isValid()) {
        strOut = date.toString(QStringLiteral("dd/MM/yy"));
        value = vb::DateSerial(date.year(), date.month(), date.day()).serial;
        hasValue = true;
    }
    if (time.isValid()) {
        strOut += QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
        value += time.msecsSinceStartOfDay() / 86400000.0;
        hasValue = true;
    }
    if (hasValue) sngOut = static_cast<float>(value);
}

// Looks up one reply file for each animal row and writes the acceptance time and its sort value
// into the grid. The column map must already hold LSIDNo, TransactionID and the two AcceptDateTime
// columns, and the rows must be loaded. strPrefix selects the kind of reply file and strNode the
// node searched for the time stamp.
void CReports::FillAcceptDateTimes(const QString& strPrefix, const QString& strNode)
{
    forms::FlexGrid& grid = *m_flexReport;
    const long cLSIDNo = ListCol(QStringLiteral("LSIDNo")), cID = ListCol(QStringLiteral("TransactionID"));
    const long cAccept = ListCol(QStringLiteral("AcceptDateTime")), cSort = ListCol(QStringLiteral("AcceptDateTimeSort"));
    const QString folder = os::appPath() + QStringLiteral("\\BCMS\\BCMSFinished");
    const long last = grid.Rows() - 1;
    for (long r = grid.FixedRows(); r <= last; ++r) {
        // A row without a number in LSIDNo is no animal row, and both its acceptance cells stay as
        // they are.
        if (!notifyCells::IsNumberCell(grid.TextMatrix(r, cLSIDNo))) continue;
        QString text;
        float value = 0;
        const QString id = grid.TextMatrix(r, cID).trimmed();
        // Only an id that can name nothing but a file of the folder is looked up.
        if (IsSafeReplyFileID(id)) {
            // With the prefix "4RB" and the id "12345" the file looked for is "4RB12345.xml". The
            // helper takes file name and folder separately, while the existence test needs them
            // joined.
            const QString file = strPrefix + id + QStringLiteral(".xml");
            if (os::fileExists(FileAndPath::AddDirSeperator(folder) + file) && m_helper) {
                vb::Variant answer;
                m_helper->Helper_GetNodeText(file, folder, strNode, QStringLiteral("ResponseTimeStamp"), answer);
                ConvertXMLDateTime(vb::NzStr(answer), text, value);
            }
        }
        // A refused id, an absent file and a time stamp that can't be read all end here with empty
        // text. The cell then reads "Unavailable" and its sort value is 0, lower than the day
        // number of any present-day date.
        grid.TextMatrix(r, cAccept, text.isEmpty() ? QStringLiteral("Unavailable") : text);
        // Nine significant digits are enough for a float to be written as text and read back
        // unchanged.
        grid.TextMatrix(r, cSort, QString::number(value, 'g', 9));
    }
}

// Lays out the passport applications already loaded in the grid: column map, widths and headings
// first, then, if there are records, alignment and acceptance times, and last the sort links. The
// order matters, because headings, lookups and links all find their columns by name in the map
// built at the start.
void CReports::FormatPassportApplications(bool bShowAcceptDateTime)
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatPassportApplications"));
    forms::FlexGrid& grid = *m_flexReport;
    const bool ni = northernIreland();
    if (ni) BuildColumnMap(kPassportColumnsNI, std::size(kPassportColumnsNI));
    else BuildColumnMap(kPassportColumns, std::size(kPassportColumns));
    grid.Redraw(false);
    grid.Cols(m_dicDef->Count());
    // Every column starts at width 0 and only those given a heading below become visible. The
    // rest, such as LSIDNo, Days and the sort columns, stay hidden but can still be read by the
    // code.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    LayListHeadings(grid, 0,
                    {{"LSEarTag", 1500, "EarTag", notifyCells::kLeft},
                     {"LSMgtCode", 875, "Code", notifyCells::kLeft},
                     {"LSDoB", 850, "D-o-B", notifyCells::kCentre},
                     {"Sex", 450, "Sex", notifyCells::kCentre},
                     {"Breed", 650, "Breed", notifyCells::kLeft}});
    // Northern Ireland shows the colour in the place where the other layout shows the holding.
    if (ni) LayListHeadings(grid, 0, {{"Colour", 500, "Clr", notifyCells::kLeft}});
    else LayListHeadings(grid, 0, {{"Holding", 1400, "Holding", notifyCells::kLeft}});
    LayListHeadings(grid, 0,
                    {{"Status", 1100, "Status", notifyCells::kLeft},
                     {"TransactionID", 1400, ni ? "File ID" : "Transaction ID", notifyCells::kLeft},
                     {"ReceiptID", 1400, ni ? "Confirmation ID" : "Receipt ID", notifyCells::kLeft}});
    // The passport, submission and acceptance columns are laid only outside Northern Ireland. When
    // acceptance times aren't wanted that column gets width 0, which keeps it in the map but out
    // of sight.
    if (!ni)
        LayListHeadings(grid, 0,
                        {{"PassportReceived", 400, "Rec.", notifyCells::kCentre},
                         {"SubmissionDate", 850, "S.Date", notifyCells::kCentre},
                         {"AcceptDateTime", bShowAcceptDateTime ? 1500 : 0, "Acc. Date/Time", notifyCells::kCentre}});
    if (notificationRowsExist(m_rsADORptData)) {
        if (ulvanimals::pf) ulvanimals::pf->DoCellAlignment(grid);
        // This opens a reply file per animal, so it is left out when the column is hidden or the
        // layout is the Northern Ireland one.
        if (!ni && bShowAcceptDateTime) FillAcceptDateTimes(QStringLiteral("4RB"), QStringLiteral("BirthResults"));
    }
    grid.Redraw(true);
    // Each shown column is paired with a hidden one holding its sortable value. Text such as
    // "15/03/04" would otherwise order by day of the month before month and year.
    GridWrapper(QStringLiteral("ulvflexReport"))
        .SortLinks(ListSortLinks({{"LSEarTag", "LSEarTagSort"},
                                  {"LSMgtCode", "LSMgtCodeSort"},
                                  {"LSDoB", "LSDoBSort"},
                                  {"PassportReceived", "PassportReceivedSort"},
                                  {"SubmissionDate", "SubmissionDateSort"},
                                  {"AcceptDateTime", "AcceptDateTimeSort"}}));
}

// One layout serves every country here, with the "File ID" and "Confirmation ID" headings that the
// other two layouts use only for Northern Ireland.
void CReports::FormatStillBirthNotifications()
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatStillBirthNotifications"));
    forms::FlexGrid& grid = *m_flexReport;
    BuildColumnMap(kStillBirthColumns, std::size(kStillBirthColumns));
    grid.Redraw(false);
    grid.Cols(m_dicDef->Count());
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    LayListHeadings(grid, 0,
                    {{"LSEarTag", 1400, "EarTag", notifyCells::kLeft},
                     {"LSMgtCode", 600, "Code", notifyCells::kLeft},
                     {"Calved", 850, "Calved", notifyCells::kCentre},
                     {"Comment", 4900, "Comment", notifyCells::kLeft},
                     {"Status", 800, "Status", notifyCells::kLeft},
                     {"TransactionID", 1100, "File ID", notifyCells::kLeft},
                     {"ReceiptID", 1200, "Confirmation ID", notifyCells::kLeft}});
    if (notificationRowsExist(m_rsADORptData) && ulvanimals::pf) ulvanimals::pf->DoCellAlignment(grid);
    grid.Redraw(true);
    // The links are set even when there are no records, so the wrapper doesn't keep those of a
    // report shown earlier in the same grid.
    GridWrapper(QStringLiteral("ulvflexReport"))
        .SortLinks(ListSortLinks({{"LSEarTag", "LSEarTagSort"}, {"LSMgtCode", "LSMgtCodeSort"}, {"Calved", "CalvedSort"}}));
}

// Follows the same steps as FormatPassportApplications, but the country also decides which facts
// are shown: date, manner and place of disposal for Northern Ireland, holding, movement and date
// elsewhere. Both column lists carry all of these fields, and the unused ones stay at width 0.
void CReports::FormatMovementNotifications(bool bShowAcceptDateTime)
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatMovementNotifications"));
    forms::FlexGrid& grid = *m_flexReport;
    const bool ni = northernIreland();
    if (ni) BuildColumnMap(kMovementNotifyColumnsNI, std::size(kMovementNotifyColumnsNI));
    else BuildColumnMap(kMovementNotifyColumns, std::size(kMovementNotifyColumns));
    grid.Redraw(false);
    grid.Cols(m_dicDef->Count());
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    LayListHeadings(grid, 0, {{"LSEarTag", 1410, "EarTag", notifyCells::kLeft}, {"LSMgtCode", 600, "Code", notifyCells::kLeft}});
    if (ni)
        LayListHeadings(grid, 0,
                        {{"DoD", 850, "D-o-D", notifyCells::kCentre},
                         {"MannerOfDisposal", 2500, "Manner Of Disp.", notifyCells::kLeft},
                         {"PlaceOfDisposal", 1800, "Place Of Disp.", notifyCells::kLeft}});
    else
        LayListHeadings(grid, 0,
                        {{"Holding", 1400, "Holding", notifyCells::kLeft},
                         {"Moved", 600, "Moved", notifyCells::kLeft},
                         {"Date", 850, "Date", notifyCells::kCentre}});
    LayListHeadings(grid, 0, {{"Status", 850, "Status", notifyCells::kLeft}});
    if (!ni) LayListHeadings(grid, 0, {{"SubmissionDate", 850, "S.Date", notifyCells::kCentre}});
    LayListHeadings(grid, 0,
                    {{"TransactionID", 1400, ni ? "File ID" : "Transaction ID", notifyCells::kLeft},
                     {"ReceiptID", 1400, ni ? "Conf. ID" : "Receipt ID", notifyCells::kLeft}});
    if (!ni)
        LayListHeadings(grid, 0,
                        {{"AcceptDateTime", bShowAcceptDateTime ? 1500 : 0, "Acc. Date/Time", notifyCells::kCentre}});
    if (notificationRowsExist(m_rsADORptData)) {
        if (ulvanimals::pf) ulvanimals::pf->DoCellAlignment(grid);
        // Movement replies differ from birth replies in both file prefix and node name. The two
        // arguments belong together and must be changed as a pair.
        if (!ni && bShowAcceptDateTime) FillAcceptDateTimes(QStringLiteral("4RM"), QStringLiteral("MovResults"));
    }
    grid.Redraw(true);
    GridWrapper(QStringLiteral("ulvflexReport"))
        .SortLinks(ListSortLinks({{"LSEarTag", "LSEarTagSort"},
                                  {"LSMgtCode", "LSMgtCodeSort"},
                                  {"DoD", "DoDSort"},
                                  {"Date", "DateSort"},
                                  {"SubmissionDate", "SubmissionDateSort"},
                                  {"AcceptDateTime", "AcceptDateTimeSort"}}));
}
