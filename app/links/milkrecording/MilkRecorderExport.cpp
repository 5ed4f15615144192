// The milk-recorder event export: organisations, export herds, the default
// organisation, the herd's export watermark and the export file backups.
#include "app/links/milkrecording/MilkRecorderExport.h"

#include "app/Globals.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "app/records/Data_Handling.h"
#include "app/ui/modResize.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QStringList>

namespace Animal_Functions {

namespace {

// Follows the shared data set pointer without a test, so a data set must be open before anything
// here queries it.
jet::Database& db() { return *xavora::g_dbDataSet; }

// The first column of the first row, or an Empty value when there is no row. An aggregate such as
// Max over an empty table does return a row, holding Null, so callers have to cope with both. The
// value is taken before the recordset is closed.
vb::Variant firstValue(const QString& sql)
{
    jet::RecordsetPtr rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
    rs->Close();
    return v;
}

// Trimmed so that stray spaces around a herd number do not lead to a second watermark: " 12345"
// and "12345" both give "12345BMSAB".
QString parameterName(const QString& strHerd) { return strHerd.trimmed() + QStringLiteral("BMSAB"); }

// The watermark is one text of up to eight comma-separated fields: the highest movement, milk and
// usage ids exported and the recording date, then the same four of the export before. Empty text
// means that nothing is kept for the herd.
QString readWatermark(const QString& strHerd)
{
    return xavora::pf->GetParameterField(parameterName(strHerd)).trimmed();
}

// Watermark dates are written day-first with four-digit years; values written
// in the short date form of earlier versions are read as well.
QString dateText(vb::Date d) { return vb::Format(vb::Variant(vb::DateOnly(d)), QStringLiteral("dd/mm/yyyy")); }

// The tolerant parser goes first; what it cannot read is left to CDate, which raises when the text
// is no date at all.
vb::Date textDate(const QString& text)
{
    vb::Date d;
    if (vb::TryParseDate(text.trimmed(), d)) return d;
    return vb::CDate(vb::Variant(text.trimmed()));
}

long maxID(const char* sql)
{
    const vb::Variant v = firstValue(QString::fromLatin1(sql));
    // Max over an empty table is Null, which is not numeric and so counts as 0.
    return vb::IsNumeric(v) ? v.ToLong() : 0;
}

// Opens a recordset that lives in memory, with no connection or query behind it. The fields must
// have been appended and the client cursor chosen before Open; neither can be changed afterwards.
void openRecordset(const SABRecordsetPtr& rs)
{
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
}

} // namespace

SABRecordsetPtr GetMROListRS(bool blnIncludeNone)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adBigInt, 0);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adChar, 10);
    openRecordset(rs);
    // These codes are what GetDefaultMROLink stores in CFDefMRO, so they must keep their values; 3
    // is not in the list.
    const std::pair<long, const char*> rows[] = {{0, "None"}, {1, "NMR"}, {2, "UDF"}, {4, "CIS"}, {5, "OZRI"}};
    for (const auto& [code, name] : rows) {
        if (code == 0 && !blnIncludeNone) continue;
        rs->AddNew();
        rs->Fields(0) = vb::Variant(static_cast<std::int64_t>(code));
        // The field is a fixed ten characters wide, so "NMR" is stored with seven spaces behind
        // it. Code that shows or compares the name has to trim it.
        rs->Fields(1) = vb::Variant(QString::fromLatin1(name).leftJustified(10, QLatin1Char(' ')));
        rs->Update();
    }
    // After the last Update the cursor stands on the row just added; callers expect to start on
    // the first.
    rs->MoveFirst();
    return rs;
}

// Collects the herds by the number that follows the first "|" in the customer's comment. Stock
// types with the same number share one entry: with the comment "Home|12345" behind types BA and
// BB, the entry 12345 holds "BA|BB" and the customer id of the row met first. On false the user
// has already been told why and the dictionary is empty.
bool LoadSABHerds(SABHerdDictionary& dicHerds)
{
    auto& g = *xavora::g;
    dicHerds.clear();
    // The left join keeps stock types without a customer. They have no comment and are passed over
    // below, so they lead to the herd number message and not to the one about missing enterprises.
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT StockTypes.STType, StockTypes.STName, Customers.NAID, Customers.NAComment "
                       "FROM StockTypes LEFT JOIN Customers ON StockTypes.STNAID = Customers.NAID "
                       "WHERE StockTypes.STType LIKE 'B*' AND StockTypes.STBNoFlag = False"),
        jet::dbOpenSnapshot);
    if (rs->EOF_()) {
        rs->Close();
        forms::MsgBox(QStringLiteral("No Dairy Enterprises have been set.\r\rPlease goto configuration add a dairy enterprise."),
                      forms::vbCritical, g.g_strProgName);
        return false;
    }
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString comment = vb::NzStr(rs->Fields(QStringLiteral("NAComment")).Value());
        const int bar = comment.indexOf(QLatin1Char('|'));
        // Without this test the -1 would make mid start at 0 and take the whole comment for a herd
        // number.
        if (bar < 0) continue;
        const QString key = comment.mid(bar + 1).trimmed();
        if (key.isEmpty()) continue;
        const QString type = vb::NzStr(rs->Fields(QStringLiteral("STType")).Value());
        // A linear search by key, so the entries stay in the order in which the herd numbers were
        // first met.
        auto at = std::find_if(dicHerds.begin(), dicHerds.end(), [&](const auto& e) { return e.first == key; });
        if (at == dicHerds.end())
            dicHerds.push_back({key, SABHerd{type, vb::NzLng(rs->Fields(QStringLiteral("NAID")).Value())}});
        else
            at->second.strEnterprises += QLatin1Char('|') + type;
    }
    rs->Close();
    // There are dairy enterprises, but none has a number after a "|" in its customer's comment.
    if (dicHerds.empty()) {
        forms::MsgBox(QStringLiteral("Herd Number Not Set.\r\rPlease goto configuration and enter your Herd Number\r"
                                     "against your home address."),
                      forms::vbCritical, g.g_strProgName);
        return false;
    }
    return true;
}

// Makes the list for choosing a herd. A herd with one stock type is shown with that type's name, a
// herd with several by their codes, for example "12345 (BA, BB)".
SABRecordsetPtr GetSABHerdsRS(const SABHerdDictionary& dicHerds)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adChar, 20);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 50);
    rs->Fields().Append(QStringLiteral("Enterprises"), jet::ado::adVarChar, 30);
    openRecordset(rs);
    for (const auto& [key, herd] : dicHerds) {
        // Splitting without skipping empty parts yields at least one element, so front() is valid
        // even for an empty text.
        const QStringList types = herd.strEnterprises.split(QLatin1Char('|'));
        const QString names = types.size() == 1
                                  ? vb::NzStr(xavora::pf->GetSTField(types.front(), QStringLiteral("STName"))).trimmed()
                                  : types.join(QStringLiteral(", "));
        rs->AddNew();
        // The cuts to 20, 50 and 30 characters match the field sizes appended above and have to
        // change together with them.
        rs->Fields(0) = vb::Variant(key.left(20));
        rs->Fields(1) = vb::Variant((key + QStringLiteral(" (") + names + QStringLiteral(")")).left(50));
        rs->Fields(2) = vb::Variant(herd.strEnterprises.left(30));
        rs->Update();
    }
    // MoveFirst raises an error on an empty recordset, which is what an empty dictionary leads to.
    if (rs->RecordCount() > 0) rs->MoveFirst();
    return rs;
}

// Stops at the first stock type that has animals; an empty list gives false.
bool EnterprisesHaveAnimals(const QString& strEnterprises)
{
    for (const QString& type : strEnterprises.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (Public_Functions::AnimalsOfTypeExist(type.trimmed(), true)) return true;
    return false;
}

// The date is the sole condition, so recordings of all herds in the data set are counted together.
// The time of day is dropped before comparing. Count returns a row even when nothing matches, so
// the result is then 0.
long CountMilkRecordingsOnDate(vb::Date dtmDate)
{
    return firstValue(QStringLiteral("SELECT Count(*) FROM MilkAn WHERE MADate = ") + ulvshared::SqlDate(vb::DateOnly(dtmDate)))
        .ToLong();
}

// ---- Default organisation ----------------------------------------------------------

namespace {

// The built-in prompt, used until SetMROPrompt puts another in its place. It accepts the names in
// the given list in either case and returns 0 for a cancel or an unknown name, which the caller
// takes as no answer.
long askOrganisationByName(forms::Form*, const SABRecordsetPtr& rsList)
{
    QStringList names;
    for (rsList->MoveFirst(); !rsList->EOF_(); rsList->MoveNext())
        names << vb::NzStr(rsList->Fields(QStringLiteral("FullDescription")).Value()).trimmed();
    const QString answer =
        forms::InputBox(QStringLiteral("Organisation (") + names.join(QStringLiteral(", ")) + QLatin1Char(')'),
                        QStringLiteral("Milk Recording Organisation"), names.isEmpty() ? QString() : names.front())
            .trimmed();
    // The first pass left the cursor behind the last row, so the search has to go back to the
    // start.
    for (rsList->MoveFirst(); !rsList->EOF_(); rsList->MoveNext())
        if (vb::NzStr(rsList->Fields(QStringLiteral("FullDescription")).Value()).trimmed().compare(answer, Qt::CaseInsensitive) == 0)
            return vb::NzLng(rsList->Fields(QStringLiteral("Code")).Value());
    return 0;
}

// The static is set up on first use, so it does not depend on the order in which other static
// objects are built. It is returned by reference so that SetMROPrompt can replace it.
MROPrompt& mroPrompt()
{
    static MROPrompt prompt = askOrganisationByName;
    return prompt;
}

} // namespace

// An empty prompt brings the built-in one back, so GetDefaultMROLink can call what it gets without
// a test.
void SetMROPrompt(MROPrompt prompt) { mroPrompt() = prompt ? std::move(prompt) : MROPrompt(askOrganisationByName); }

// Each pass reads the stored default and returns when there is one; otherwise it asks, stores the
// answer and goes round again. Code and caption therefore come from what the Control table holds
// and not from the answer itself.
void GetDefaultMROLink(forms::Form* owner, QString& strCode, QString& strCaption, bool blnSkipPrompt)
{
    auto& g = *xavora::g;
    // A refused lock leaves the default unset; after three refusals the
    // answer is as when the prompt is skipped.
    int lockRefusals = 0;
    for (;;) {
        // A missing row or a Null counts as 0, no default chosen. The value 1 leads to the NMR
        // link, any other value but 0 to the CIS link.
        const long current = vb::NzLng(firstValue(QStringLiteral("SELECT CFDefMRO FROM Control")));
        if (current == 1) {
            strCode = QStringLiteral("NMR");
            strCaption = QStringLiteral("&NMR Sabre Link");
            return;
        }
        if (current != 0) {
            strCode = QStringLiteral("CIS");
            strCaption = QStringLiteral("&CIS Sabre Link");
            return;
        }
        if (blnSkipPrompt || lockRefusals >= 3) {
            strCode = QStringLiteral("MRO");
            strCaption = QStringLiteral("&Milk Recorder Link");
            return;
        }
        long answer = 0;
        // The list is built without "None", so 0 can mean no answer here. The question is
        // repeated, with a beep, until an organisation is chosen.
        while (answer == 0) {
            answer = mroPrompt()(owner, GetMROListRS(false));
            if (answer == 0) forms::Beep();
        }
        // The lock is held just for the write and released before the next pass reads the value
        // back.
        if (xavora::pf->LockControl(QStringLiteral("Amend MRO Default"), QString())) {
            // When the shared Control recordset is open the change goes through it; otherwise it
            // is written straight to the table.
            if (g.g_rsControl) {
                g.g_rsControl->Edit();
                g.g_rsControl->Fields(QStringLiteral("CFDefMRO")).SetValue(vb::Variant(static_cast<std::int32_t>(answer)));
                g.g_rsControl->Update();
            } else {
                db().Execute(QStringLiteral("UPDATE Control SET CFDefMRO = ") + QString::number(answer));
            }
            xavora::pf->UnlockControl();
        } else {
            // The user is asked again after the first and the second refusal; after the third the
            // next pass returns the general "MRO" link.
            ++lockRefusals;
        }
    }
}

// ---- Watermark -------------------------------------------------------------------

bool SABHerdNumberFits(const QString& strHerd, forms::Form* owner)
{
    // The herd number becomes part of a parameter name, with "BMSAB" behind it, which is why its
    // length matters. It is measured trimmed, as parameterName uses it.
    if (strHerd.trimmed().size() <= kSABMaxHerdNumberLength) return true;
    modResize::MsgBoxCenterOnForm(QStringLiteral("The herd number ") + strHerd.trimmed() +
                                      QStringLiteral(" is longer than ") + QString::number(kSABMaxHerdNumberLength) +
                                      QStringLiteral(" characters.\r\rHow far its exports have reached can only be kept "
                                                     "for herd numbers of up to ") +
                                      QString::number(kSABMaxHerdNumberLength) +
                                      QStringLiteral(" characters, so this herd cannot be exported."),
                                  forms::vbCritical, xavora::g->g_strProgName, owner);
    return false;
}

// Writes the new position in front and moves the old one behind it. With
// "10,20,30,01/05/2024,5,8,9,01/04/2024" stored, saving 15, 25, 35 and 1 June 2024 gives
// "15,25,35,01/06/2024,10,20,30,01/05/2024". With blnReOutput the earlier position stays instead:
// "15,25,35,01/06/2024,5,8,9,01/04/2024".
void SaveSABExportParams(const QString& strHerd, long lngMoveID, long lngMAID, long lngUseID, vb::Date dtmRecDate,
                         bool blnHasEarlierDate, vb::Date dtmEarlierDate, bool blnReOutput)
{
    // Repeats the limit of SABHerdNumberFits as an error, so a caller that did not ask first
    // cannot store a watermark under too long a name.
    if (strHerd.trimmed().size() > kSABMaxHerdNumberLength)
        vb::Raise(5, QStringLiteral("SaveSABExportParams"),
                  QStringLiteral("Herd number longer than ") + QString::number(kSABMaxHerdNumberLength) +
                      QStringLiteral(" characters"));
    // An id of 0 stands for the highest one now in its table, which marks everything up to this
    // moment as exported.
    if (lngMoveID == 0) lngMoveID = maxID("SELECT Max(MoveID) AS MaxID FROM Movements");
    if (lngMAID == 0) lngMAID = maxID("SELECT Max(MAID) AS MaxID FROM MilkAn");
    if (lngUseID == 0) lngUseID = maxID("SELECT Max(UseID) AS MaxID FROM Usage");
    QString value = QStringLiteral("%1,%2,%3,").arg(lngMoveID).arg(lngMAID).arg(lngUseID) + dateText(dtmRecDate);
    const QString stored = readWatermark(strHerd);
    if (!stored.isEmpty()) {
        const QStringList fields = stored.split(QLatin1Char(','));
        const int first = blnReOutput ? 4 : 0;
        // mid would quietly return fewer fields than asked for, and the shortened text would then
        // be stored. A normal save needs four stored fields, a repeated output eight.
        if (fields.size() < first + 4) vb::Raise(9, QStringLiteral("SaveSABExportParams"), QStringLiteral("Subscript out of range"));
        value += QLatin1Char(',') + fields.mid(first, 4).join(QLatin1Char(','));
    } else {
        // Three zeros in the earlier position mark a first export; GetSABExportParams looks for
        // them when blnCheckZero is set. The date behind them may be empty.
        value += QStringLiteral(",0,0,0,") + (blnHasEarlierDate ? dateText(dtmEarlierDate) : QString());
    }
    xavora::pf->Add_Amend_Parameter_Field(parameterName(strHerd), value);
}

// Answers one of two questions and gives the last recording date on the way. With blnCheckZero
// false it tells whether an earlier position is stored at all; with true, whether that position is
// all zeros, meaning no export came before the last one. Without a watermark the answer is false
// and the date stays empty.
bool GetSABExportParams(const QString& strHerd, bool blnCheckZero, vb::Date& dtmOut)
{
    dtmOut = vb::Date();
    const QString stored = readWatermark(strHerd);
    if (stored.isEmpty()) return false;
    const QStringList fields = stored.split(QLatin1Char(','));
    if (fields.size() > 3) dtmOut = textDate(fields[3]);
    if (!blnCheckZero) return fields.size() > 4;
    // The zero test reads fields 4 to 6, so at least seven are needed.
    if (fields.size() < 7) vb::Raise(9, QStringLiteral("GetSABExportParams"), QStringLiteral("Subscript out of range"));
    return vb::CDbl(vb::Variant(fields[4])) == 0 && vb::CDbl(vb::Variant(fields[5])) == 0 &&
           vb::CDbl(vb::Variant(fields[6])) == 0;
}

// Unpacks the watermark into its two positions. The outputs are cleared first, so whatever the
// text does not hold comes back as 0 or as no date.
void SplitSABExportParams(const QString& strHerd, bool& blnFound, long& lngMoveID, long& lngMAID, long& lngUseID,
                          vb::Date& dtmLast, long& lngPrevMoveID, long& lngPrevMAID, long& lngPrevUseID,
                          vb::Date& dtmPrevFrom, bool blnIgnore)
{
    lngMoveID = lngMAID = lngUseID = lngPrevMoveID = lngPrevMAID = lngPrevUseID = 0;
    dtmLast = dtmPrevFrom = vb::Date();
    blnFound = false;
    // Ignoring the watermark reports it as found with ids of 0 and no dates, the same as a
    // position before the first record.
    if (blnIgnore) {
        blnFound = true;
        return;
    }
    QStringList fields;
    if (!Data_Handling::GetBMSABParameter(strHerd, fields)) return;
    if (fields.size() < 4) vb::Raise(9, QStringLiteral("SplitSABExportParams"), QStringLiteral("Subscript out of range"));
    blnFound = true;
    lngMoveID = vb::CLng(vb::Variant(fields[0].trimmed()));
    lngMAID = vb::CLng(vb::Variant(fields[1].trimmed()));
    lngUseID = vb::CLng(vb::Variant(fields[2].trimmed()));
    dtmLast = textDate(fields[3]);
    // The earlier position is optional: with four to six fields its ids stay 0 and its date empty.
    if (fields.size() >= 7) {
        lngPrevMoveID = vb::CLng(vb::Variant(fields[4].trimmed()));
        lngPrevMAID = vb::CLng(vb::Variant(fields[5].trimmed()));
        lngPrevUseID = vb::CLng(vb::Variant(fields[6].trimmed()));
        vb::Date d;
        // The eighth field is empty when the first export had no earlier date, so it is tried and
        // not converted by textDate, which could raise.
        if (fields.size() >= 8 && vb::TryParseDate(fields[7].trimmed(), d)) dtmPrevFrom = d;
    }
}

bool WasSABExportRecent(const QString& strHerd)
{
    vb::Date last;
    if (!GetSABExportParams(strHerd, false, last)) return false;
    // A watermark without a date would otherwise be counted from the zero date.
    if (last == vb::Date()) return false;
    // Counts calendar days: an export dated 1 June is still recent on 6 June (5 days) and no
    // longer on 7 June (6 days). A date after today gives a negative count and is recent as well.
    return vb::DateDiff(QStringLiteral("d"), last, xavora::g->g_dtmToday) < 6;
}

// Asks for the system password first; when that is refused, neither the watermark nor blnRecent
// changes.
bool ClearSABExportParams(const QString& strHerd, const QString& strOrganisation, bool& blnRecent, forms::Form* owner)
{
    if (!Public_Functions::GetSysPwd(QStringLiteral("Clear ") + strOrganisation + QStringLiteral(" Export Parameters"), owner, 0,
                                     QStringLiteral("This clears the parameters and allows ") + strOrganisation +
                                         QStringLiteral(" data to be exported from the start again.")))
        return false;
    // Empty text reads back as no watermark, so the next save starts afresh with zeros as the
    // earlier position.
    xavora::pf->Add_Amend_Parameter_Field(parameterName(strHerd), QString());
    blnRecent = WasSABExportRecent(strHerd);
    return true;
}

// ---- Backups ---------------------------------------------------------------------

void BackupSABExportFile(const QString& strFileName, const QString& strOrganisation)
{
    if (strFileName.isEmpty() || !os::fileExists(strFileName)) return;
    xavora::fp->checkBackupDir();
    const QString folder = os::appPath() + QStringLiteral("\\Backup\\");
    // Slot 00 holds the newest backup and 09 the oldest.
    auto numbered = [&](int n) { return folder + QStringLiteral("DodidIZA.CIS%1").arg(n, 2, 10, QLatin1Char('0')); };
    // The folder is listed once and the slots in use are noted. Both characters must be digits
    // because toInt would also accept a sign; an ending such as "12" lies outside the ten slots
    // and is left alone.
    bool present[10] = {};
    for (const QString& name : os::listFolder(folder, QStringLiteral("DodidIZA.CIS*"))) {
        const QString last = name.right(2);
        bool ok = false;
        const int n = last.toInt(&ok);
        if (ok && last.size() == 2 && last[0].isDigit() && last[1].isDigit() && n >= 0 && n <= 9) present[n] = true;
    }
    if (present[9]) os::deleteFile(numbered(9), true);
    // Runs from the high slot down, so each file is copied on before its own slot is overwritten.
    // With 00 and 01 present, 01 goes to 02 and then 00 to 01; counting upwards would spread 00
    // over both.
    for (int n = 8; n >= 0; --n)
        if (present[n]) os::copyFile(numbered(n), numbered(n + 1), true);

    // A legend put in front of the copied data that explains the fields of each event line to
    // whoever opens the backup.
    static const char* const kBlock[] = {
        "# File Details: ", "# Header Line:", "# Herd Number, Herd Name, Date Records From, Date of Last Recording",
        "# Details Line:", "# All include: ", "# Line Number, Event, Event Date", "# Additional Details:",
        "# Calved: Calf Sex (M/F/D(Dead)), Calf NMR Breed, Calf EarTag, Breed Marker (NMR < 17 is D else B), Calf "
        "Management Code",
        "# Calved (Still Births): Calf Sex (D only)", "# Dead: None", "# Dried Off: None",
        "# Entered Herd: Name, Right 20 characters of Name, NMR Breed, Date of Birth, EarTag, Pedigree Number",
        "# PD -: None", "# PD +: None", "# Lameness: None", "# Mastitis: None",
        "# Recording: Milk Qty1, Milk Qty2, Milk Qty3, Milk Qty (24 hrs), Sample ID", "# Served: None", "# Sold: None",
        "", "# File Contents:", ""};
    const QByteArray crlf("\r\n");
    // The whole backup is put together in memory, so slot 00 is not opened for writing until the
    // saved file has been read.
    QByteArray out = "# " + vb::ToCp1252(strOrganisation) + " File Backup" + crlf;
    for (const char* line : kBlock) out += QByteArray(line) + crlf;

    QFile saved(os::nativePath(strFileName));
    if (!saved.open(QIODevice::ReadOnly))
        vb::Raise(75, QStringLiteral("BackupSABExportFile"), QStringLiteral("Path/File access error"));
    const QByteArray content = saved.readAll();
    saved.close();
    // The saved file line by line, each line ended afresh.
    QList<QByteArray> lines = content.split('\n');
    // Content ending in a line feed splits into one empty piece too many, which would add a blank
    // line to the backup.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    for (QByteArray line : lines) {
        // Lines ended by a line feed alone and by carriage return and line feed come out alike.
        if (line.endsWith('\r')) line.chop(1);
        out += line + crlf;
    }
    QFile backup(os::nativePath(numbered(0)));
    // A write shorter than the text, as on a full disk, raises the same error as a file that
    // cannot be opened.
    if (!backup.open(QIODevice::WriteOnly | QIODevice::Truncate) || backup.write(out) != out.size())
        vb::Raise(75, QStringLiteral("BackupSABExportFile"), QStringLiteral("Path/File access error"));
    backup.close();
}

} // namespace Animal_Functions
