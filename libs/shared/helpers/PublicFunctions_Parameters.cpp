// Named parameters, single fields of the Control and PRControl rows, the
// nesting write lock on the Control row, option strings read by position,
// data versions as comparable text and four small lookups.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/ErrorBox.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/helpers/ParameterLimits.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// The fertility parameters kept as positive day counts and read back negated
// when a caller asks for a signed value.
const QStringList kSignedParameters = {
    QStringLiteral("BMVWP"),         QStringLiteral("BMSRV2PD"),      QStringLiteral("BMFRNSB1"),
    QStringLiteral("BMFRNSB2"),      QStringLiteral("BMFRNSRVLIMIT"), QStringLiteral("BMFRRET1"),
    QStringLiteral("BMFRRET2"),      QStringLiteral("BMFRPDLIMIT"),   QStringLiteral("BMFRDUE1"),
    QStringLiteral("SMVWP"),         QStringLiteral("SMSRV2SCAN"),    QStringLiteral("SMFRNSRVLIMIT"),
    QStringLiteral("SMFRSCANLIMIT"), QStringLiteral("SMFRDUE1"),      QStringLiteral("SMFRTOTUP1"),
    QStringLiteral("SMFRTOTUP2"),
};

// The breed-replacement parameter is only honoured for the one home country
// that uses it.
const QStringList kBreedReplaceParameters = {QStringLiteral("DUZBREEDREPLACE"),
                                             QStringLiteral("EXPBREEDREPLACE")};

// The name of the data set's lock on the Control row in the engine.
const QString kControlLock = QStringLiteral("Control");

// Null and Empty both become an empty string, so callers can compare, trim or cut the result
// without testing the Variant first.
QString parameterText(const vb::Variant& v)
{
    return v.IsNull() || v.IsEmpty() ? QString() : v.ToString();
}

// Picks the database in a fixed order: the caller's own if dbToUse points to one that is set,
// otherwise the shared g->DBDll. In the second case the shared pointer is also written back
// through dbToUse, so a caller that passed an unset pointer can go on using the same database.
// Error 91 is raised when there is no g to fall back on or when its database is not set.
jet::DatabasePtr pickDatabase(const DeclarationsPtr& g, jet::DatabasePtr* dbToUse)
{
    if (dbToUse && *dbToUse) return *dbToUse;
    if (!g) vb::Raise(91);
    jet::DatabasePtr db = g->DBDll;
    if (dbToUse) *dbToUse = db;
    if (!db) vb::Raise(91);
    return db;
}

} // namespace

// Works from the default towards the stored value: the default is prepared first and is replaced
// only if a row is found and ParameterValueUsable accepts its text. The result is text in every
// case, even when a number is asked for.
QString PublicFunctions::GetParameterField(const QString& strFieldIn, bool blnNumericReturn,
                                           bool blnReturnSigned, const QString& strDefaultReturned,
                                           jet::DatabasePtr* dbToUse)
{
    jet::DatabasePtr database = pickDatabase(g, dbToUse);

    // The numeric check is made on the default alone. With blnNumericReturn set, a default of ""
    // or "abc" becomes "0", so a missing parameter still reads as a number.
    QString result = strDefaultReturned.trimmed();
    if (blnNumericReturn && !vb::IsNumeric(result)) result = QStringLiteral("0");

    // Both sides of the comparison are put in upper case, so the caller's spelling does not matter
    // here. The same upper-case name is needed for the lookups in kSignedParameters and
    // kBreedReplaceParameters, whose entries are in capitals.
    const QString name = strFieldIn.trimmed().toUpper();
    jet::RecordsetPtr rs = database->OpenRecordset(
        QStringLiteral("SELECT * FROM [Parameters] WHERE UCase(PRMName) = ") + ulvshared::SqlQuote(name),
        jet::dbOpenDynaset);
    if (!rs->EOF_()) {
        const QString stored = parameterText(rs->Fields(QStringLiteral("PRMValue")).Value());
        if (QString plain; ulvshared::ParameterValueUsable(name, stored, &plain)) {
            result = plain;
            // The sign is added as text in front of the stored count: "60" held for BMVWP is
            // returned as "-60". Names outside the list, and values that are not numeric, come
            // back unsigned even when blnReturnSigned is set.
            if (blnReturnSigned && kSignedParameters.contains(name) && vb::IsNumeric(result))
                result = QStringLiteral("-") + result;
        } else {
            // A value its readers cannot take (stored before the boxes
            // checked it) reads as the default, so that what reads it works
            // and the value can be set right; the log says so once for the
            // data set.
            static QSet<QString> told;
            // The key joins database, name and value, so a different unusable value for the same
            // parameter is logged again, while repeated reads of the same one are not. The set is
            // static and lasts as long as the program runs.
            const QString once = database->Name() + QLatin1Char('|') + name + QLatin1Char('=') + stored;
            if (!stored.trimmed().isEmpty() && !told.contains(once)) {
                told.insert(once);
                // A failure to write the log is swallowed, because the caller must still get its
                // default.
                try {
                    WriteLogFile(1, QStringLiteral("Parameter ") + strFieldIn.trimmed() + QStringLiteral(" holds \"") +
                                        stored.left(40) + QStringLiteral("\", which cannot be used: ") +
                                        (result.isEmpty() ? QStringLiteral("nothing") : result) +
                                        QStringLiteral(" is used in its place."));
                } catch (const vb::Error&) {
                }
            }
        }
        // This stands inside the row test, so it blanks whatever has been chosen so far, stored
        // value or default, once a row exists. Without a row the default is returned untouched.
        if (kBreedReplaceParameters.contains(name) && (!g || g->g_strHomeCountry != QLatin1String("O")))
            result.clear();
    }
    rs->Close();
    return result;
}

// Either removes the parameter or writes it, adding the row if there is none. blnChanged is
// optional and is set to False first, so it holds a defined value even if a later database call
// fails.
void PublicFunctions::Add_Amend_Parameter_Field(const QString& strFieldIn, const QString& strFieldValueIn,
                                                bool blnDeleteIfBlankIn, bool* blnChanged,
                                                jet::DatabasePtr* dbToUse)
{
    jet::DatabasePtr database = pickDatabase(g, dbToUse);
    if (blnChanged) *blnChanged = false;
    const QString name = strFieldIn.trimmed();

    // A blank value deletes only when blnDeleteIfBlankIn is set; otherwise the blank text is
    // stored like any other value. The delete path reports a change without looking whether a row
    // was there.
    if (strFieldValueIn.trimmed().isEmpty() && blnDeleteIfBlankIn) {
        database->Execute(QStringLiteral("DELETE FROM [Parameters] WHERE PRMName = ") + ulvshared::SqlQuote(name),
                          jet::dbFailOnError);
        if (blnChanged) *blnChanged = true;
        return;
    }

    jet::RecordsetPtr rs = database->OpenRecordset(
        QStringLiteral("SELECT * FROM [Parameters] WHERE PRMName = ") + ulvshared::SqlQuote(name), jet::dbOpenDynaset);
    if (!rs->EOF_()) {
        // Compared before Edit, while the field still holds the old value. A stored Null counts as
        // blank here, so writing "" over Null is not reported as a change. The row is written
        // again even when nothing differs.
        const bool differs = parameterText(rs->Fields(QStringLiteral("PRMValue")).Value()) != strFieldValueIn;
        if (blnChanged) *blnChanged = differs;
        rs->Edit();
    } else {
        rs->AddNew();
        rs->Fields(QStringLiteral("PRMName")).SetValue(name);
        if (blnChanged) *blnChanged = true;
    }
    rs->Fields(QStringLiteral("PRMValue")).SetValue(strFieldValueIn);
    rs->Update();
    rs->Close();
}

// Errors end here: the user sees them in the error box and the caller receives an empty Variant,
// so a caller has to be ready for a value that is not there.
vb::Variant PublicFunctions::GetCFField(const QString& strFieldRqdIn)
{
    try {
        // The field name is joined into the SQL as it stands and cannot be quoted like a value, so
        // it has to be checked before the statement is built.
        ulvshared::RequireSafeFieldName(strFieldRqdIn, QStringLiteral("GetCFField"));
        jet::RecordsetPtr rs = db().OpenRecordset(
            QStringLiteral("SELECT ") + strFieldRqdIn.trimmed() + QStringLiteral(" FROM Control"), jet::dbOpenSnapshot);
        rs->MoveFirst();
        vb::Variant value = rs->Fields(0).Value();
        rs->Close();
        return value;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return {};
    }
}

// Unlike GetCFField this has no handler of its own, so a rejected name or a failed read reaches
// the caller as an error.
vb::Variant PublicFunctions::GetPRCFField(const QString& strRequiredField)
{
    ulvshared::RequireSafeFieldName(strRequiredField, QStringLiteral("GetPRCFField"));
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT ") + strRequiredField.trimmed() + QStringLiteral(" From PRControl "), jet::dbOpenSnapshot);
    return rs->Fields(0).Value();
}

// Takes the lock in two stages, first the engine's named lock and then the Control recordset
// opened with dbDenyWrite, and writes the holder into the row for others to read. Nested calls
// only add a level to g_dicControlLocked. Each call that returns True needs one UnlockControl.
// blnSilent suppresses the question about a busy lock; the reporting-only message and the other
// error boxes still appear.
bool PublicFunctions::LockControl(const QString& strProcess, const QString& strUser, bool blnSilent,
                                  bool blnIgnoreRPTFlag)
{
    if (!g) vb::Raise(91);
    Declarations& gs = *g;

    if (!blnIgnoreRPTFlag && gs.g_blnRPT) {
        forms::MsgBox(QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.\r\r"
                                     "Please contact your Administrator / Ulvor for further assistance if required."),
                      forms::vbCritical | forms::vbOKOnly, gs.g_strProgName);
        return false;
    }

    const QString levelText = strProcess.left(30).toUpper();
    // A dictionary that exists but is empty means the lock is not held, and control falls through
    // to the database work below. Levels are keyed 0, 1, 2 and so on: with one level present,
    // Count is 1 and the nested call adds key 1.
    if (!gs.g_dicControlLocked.isSet()) {
        gs.g_dicControlLocked = std::make_shared<vb::Dictionary>();
    } else if (gs.g_dicControlLocked->Count() >= 1) {
        // This computer holds the lock already: one more level, no database work.
        gs.g_dicControlLocked->Add(vb::Variant(static_cast<std::int32_t>(gs.g_dicControlLocked->Count())), levelText);
        return true;
    }

    bool engineLockHeld = false;
    // An error from Close is ignored, since the recordset may be unusable already; the shared
    // pointer is cleared in any case so that nothing goes on using it.
    auto closeControl = [&gs] {
        if (gs.g_rsControl) {
            try { gs.g_rsControl->Close(); } catch (const vb::Error&) {}
        }
        gs.g_rsControl = nullptr;
    };
    // Undoes what this call has done so far. The engine lock is released only if this call
    // obtained it, which engineLockHeld, captured by reference, tells at the time of the call. It
    // returns False so that failing branches can simply return its result.
    auto giveUp = [&] {
        closeControl();
        if (engineLockHeld) {
            try { db().Unlock(kControlLock, gs.g_strPCID); } catch (const vb::Error&) {}
        }
        return false;
    };
    // Who holds the lock, as the holder wrote it into the Control row.
    auto readHolder = [&](QString& user, QString& process) {
        // Reads through a separate snapshot, because the holder's own recordset belongs to another
        // computer. Failure here is not reported: the names serve only the message text, and the
        // fallback words below fill any gap.
        user.clear();
        process.clear();
        try {
            jet::RecordsetPtr rs = db().OpenRecordset(QStringLiteral("Control"), jet::dbOpenSnapshot);
            if (!rs->EOF_()) {
                user = parameterText(rs->Fields(QStringLiteral("CFUserLock")).Value());
                process = parameterText(rs->Fields(QStringLiteral("CFProcessLock")).Value());
            }
            rs->Close();
        } catch (const vb::Error&) {
        }
        if (user.isEmpty()) user = QStringLiteral("Unknown");
        if (process.isEmpty()) process = QStringLiteral("Unknown Process");
    };

    // The two counters are separate so that busy failures do not use up the tries for a row that
    // opens read-only. Only the first is set back, when the user chooses to try again.
    int silentRetries = 0;
    int readOnlyFailures = 0;
    for (;;) {
        try {
            jet::Database& database = db();
            // The engine lock survives a retry. If TryLock succeeded but opening the recordset
            // failed, the next pass skips this block and tries only the recordset.
            if (!engineLockHeld) {
                // Only one computer at a time may hold the Control row for writing.
                if (!database.TryLock(kControlLock, gs.g_strPCID, strUser, strProcess.left(30)))
                    vb::Raise(3211, QStringLiteral("DAO.Database"),
                              QStringLiteral("The database engine could not lock table 'Control' because it is "
                                             "already in use by another person or process."));
                engineLockHeld = true;
            }
            // The recordset stays open in g_rsControl after the return, keeping other writers out
            // until UnlockControl closes it.
            gs.g_rsControl = database.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset,
                                                    jet::dbDenyWrite);
            gs.g_rsControl->Edit();
            gs.g_rsControl->Fields(QStringLiteral("CFUserLock")).SetValue(strUser.left(20));
            gs.g_rsControl->Fields(QStringLiteral("CFProcessLock")).SetValue(strProcess.left(30));
            gs.g_rsControl->Update();
            // Added last, once the row has been written. If an earlier step fails, the count stays
            // 0 and the next LockControl does the full work instead of taking itself for a nested
            // call.
            gs.g_dicControlLocked->Add(vb::Variant(static_cast<std::int32_t>(0)), levelText);
            return true;
        } catch (const vb::Error& e) {
            const long number = e.Number();
            // A refused TryLock is raised above as 3211, so it arrives here together with the
            // database's own refusals and gets the same retries and question.
            if (number == 3211 || number == 3262) {
                closeControl();
                if (blnSilent) return giveUp();
                // The first two failures are retried at once and the third brings up the question.
                // OK starts a new round of three tries; any other answer gives up.
                if (++silentRetries < 3) continue;
                QString user, process;
                readHolder(user, process);
                const int answer = forms::MsgBox(
                    QStringLiteral("Unable to Add/Amend/Delete Data!\rUser ") + user + QStringLiteral(" is running ")
                        + process + QStringLiteral("\rDo you wish to try again?"),
                    forms::vbInformation | forms::vbOKCancel, gs.g_strProgName);
                gs.g_strResponse = QString::number(answer);
                if (answer == forms::vbOK) {
                    silentRetries = 0;
                    continue;
                }
                return giveUp();
            }
            // The holder is read before giveUp, and the error is raised from inside the handler,
            // so it leaves the method and reaches the caller instead of going round the loop
            // again.
            if (number == 3008) {
                QString user, process;
                readHolder(user, process);
                giveUp();
                vb::Raise(35320, QStringLiteral("Lock Control"),
                          QStringLiteral("Control is still locked by ") + process + QStringLiteral(". Unable to proceed."));
            }
            if (number == 3027) {
                // The row keeps opening read-only: try a few times, then report it.
                closeControl();
                // The failure that brings the count up to the limit is the one reported, so a
                // limit of 5 would mean four retries.
                if (++readOnlyFailures < cnstLockControlReadOnlyTries) continue;
                ErrorHandling::ShowErrorBox(number, e);
                return giveUp();
            }
            ErrorHandling::ShowErrorBox(number, e);
            return giveUp();
        }
    }
}

// Takes off one level, and does the database work only for the outermost one. After two nested
// LockControl calls the keys are 0 and 1: the first UnlockControl removes key 1, the second clears
// the row and releases the lock. Calling it with no lock held raises error 91, as g_rsControl is
// then not set.
vb::Variant PublicFunctions::UnlockControl()
{
    if (!g) vb::Raise(91);
    Declarations& gs = *g;
    if (gs.g_dicControlLocked.isSet() && gs.g_dicControlLocked->Count() > 1) {
        // Keys run from 0 without gaps, so Count - 1 is the key added last. LockControl uses Count
        // as its next key and depends on levels being removed from the top.
        gs.g_dicControlLocked->Remove(vb::Variant(static_cast<std::int32_t>(gs.g_dicControlLocked->Count() - 1)));
        return {};
    }
    if (!gs.g_rsControl) vb::Raise(91);
    jet::RecordsetPtr rs = gs.g_rsControl;
    // The lock goes whatever becomes of clearing its holder from the Control row.
    struct Release {
        PublicFunctions& pf;
        Declarations& gs;
        // Runs on the normal return and also when Edit, Update or Close below raises an error,
        // which then still reaches the caller. Everything is caught around Unlock, since an
        // exception leaving a destructor would end the program.
        ~Release()
        {
            gs.g_rsControl = nullptr;
            gs.g_dicControlLocked = std::make_shared<vb::Dictionary>();
            try { pf.db().Unlock(kControlLock, gs.g_strPCID); } catch (...) {}
        }
    } release{*this, gs};
    // The holder's names are cleared and the recordset closed while the engine lock is still held,
    // so the next computer to get the lock does not have its own names overwritten by this step.
    rs->Edit();
    rs->Fields(QStringLiteral("CFUserLock")).SetValue(QString());
    rs->Fields(QStringLiteral("CFProcessLock")).SetValue(QString());
    rs->Update();
    rs->Close();
    return {};
}

// Reads one digit at the 1-based position pscParam and turns it negative if the replacement string
// has a digit above 0 at the same position. With "305", position 1 and replacement "100" the
// result is -3; at position 3 it is 5. A string shorter than the position gives 0, and a Null,
// Empty or blank replacement changes nothing.
std::int32_t PublicFunctions::TranslateParamString(const QString& strParams, std::int32_t pscParam,
                                                   const vb::Variant& vntRepParams)
{
    std::int32_t result = 0;
    if (strParams.size() >= pscParam) result = vb::CInt(vb::Variant(vb::Mid(strParams, pscParam, 1)));
    if (!vntRepParams.IsEmpty() && !vntRepParams.IsNull()) {
        const QString rep = vntRepParams.ToString();
        if (!rep.isEmpty()) {
            const QString c = vb::Mid(rep, pscParam, 1);
            // A replacement string too short to reach the position leaves the value as it is.
            if (!c.isEmpty() && vb::CDbl(vb::Variant(c)) > 0) result = -result;
        }
    }
    return result;
}

// The options text holds one character for each 1-based position, so the largest maximum it can
// express is 9. In "352", position 2 gives 5.
std::int32_t PublicFunctions::GetMaximumOptionsImplemented(std::int32_t pscParamIn)
{
    if (!g) vb::Raise(91);
    const QString options = parameterText(g->g_strOptionsImplemented);
    return vb::CInt(vb::Variant(vb::Mid(options, pscParamIn, 1)));
}

// Pads every part to six characters so that plain text comparison follows the numbers: "4.12.3"
// becomes "000004.000012.000003" and sorts after "4.9", which becomes "000004.000009.000000".
// Missing parts count as zero up to three; a fourth part, if given, is kept. A part longer than
// six characters keeps its last six.
QString PublicFunctions::DataVersionAsString(const QString& strVerNoIn)
{
    QStringList parts = strVerNoIn.split(QLatin1Char('.'));
    while (parts.size() < 3) parts.append(QString());
    for (QString& part : parts) part = vb::Right(QStringLiteral("000000") + part, 6);
    return parts.join(QLatin1Char('.'));
}

// blnOldStyle makes a difference for 1 only. A number outside 1 to 5 gives an empty string, not an
// error.
QString PublicFunctions::GetPDBPrefix(std::int32_t pdbPrefixIn, bool blnOldStyle)
{
    switch (pdbPrefixIn) {
    case 1: return blnOldStyle ? QStringLiteral("BOV") : QStringLiteral("BM");   // PDB_BOVINE
    case 2: return QStringLiteral("FM");                                           // PDB_FIELD
    case 3: return QStringLiteral("SM");                                           // PDB_SHEEP
    case 4: return QStringLiteral("SD");                                           // PDB_SHEEP_DIARY
    case 5: return QStringLiteral("ST");                                           // PDB_STOCKS
    default: return {};
    }
}

// Spaces and hyphens are taken out so that the number has one form however it was typed: "123
// 4567-89" gives "123456789". Other characters stay.
QString PublicFunctions::VatRegNo()
{
    if (!g) vb::Raise(91);
    // The customer functions object is created on first use and kept in g, where later calls find
    // it again.
    if (!g->C_customerFunctions) g->C_customerFunctions = std::make_shared<clsCustomerFunctions>();
    QString vatNo = g->C_customerFunctions->NA_GetNAField(g->g_lngHomeNAID, QStringLiteral("NAVatNo"));
    vatNo.remove(QLatin1Char(' '));
    vatNo.remove(QLatin1Char('-'));
    return vatNo;
}

// Goes by way of two records: the payroll control row names the creditor, and that creditor's
// NAOtherRef holds the number. The format pads it to three digits, so "45" is returned as "045".
QString PublicFunctions::TaxOfficeNumber()
{
    if (!g) vb::Raise(91);
    if (!g->C_customerFunctions) g->C_customerFunctions = std::make_shared<clsCustomerFunctions>();
    const std::int32_t naid = vb::CLng(GetPRCFField(QStringLiteral("PRCFPAYECreditorNAID")));
    const QString otherRef = g->C_customerFunctions->NA_GetNAField(naid, QStringLiteral("NAOtherRef"));
    return vb::Format(vb::Variant(otherRef), QStringLiteral("000"));
}

// Returns the first eight characters of the ear tag shared by at least 70 percent of the rows
// examined, or an empty string if there are no rows or no prefix is that common.
QString PublicFunctions::GetUID(jet::DatabasePtr* dbToUse)
{
    jet::DatabasePtr database = pickDatabase(g, dbToUse);
    // The ten most recent births of cattle with a full ear tag: an animal
    // row for each of her movements of kind B on her date of birth, the
    // newest date first and, among animals born on one day, in the order the
    // animals are stored (the order in which a single query taking the ten
    // first of every such row gives them).  The animals are read and put in
    // that order here, and their movements looked up for as few of the first
    // as give ten rows, in place of every animal's movements being read.
    std::vector<std::pair<double, std::int32_t>> born;   // date of birth, animal
    {
        jet::RecordsetPtr rs = database->OpenRecordset(
            QStringLiteral("SELECT LSIDNo, LSDOB FROM Livestock WHERE LSIDType Like 'B*' AND LSEartag NOT LIKE "
                           "'INVALID*' AND Len(LSEarTag) > 8 AND LSIDNo IS NOT NULL AND LSDOB IS NOT NULL"),
            jet::dbOpenSnapshot);
        jet::Field& id = rs->Fields(0L);
        jet::Field& dob = rs->Fields(1L);
        for (; !rs->EOF_(); rs->MoveNext()) {
            double day = 0;
            // Used when the field does not give its value directly as a number; the serial puts
            // such dates on a numeric scale for the sort.
            if (!dob.NumberValue(day)) day = vb::CDate(dob.Value()).serial;
            born.emplace_back(day, std::int32_t(vb::CLng(id.Value())));
        }
        rs->Close();
    }
    // The sort must be stable: animals with equal dates keep the order in which the query returned
    // them, and that decides who falls within the ten rows.
    std::stable_sort(born.begin(), born.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    // Prefixes in the order each first occurs, with their counts.
    std::vector<std::pair<QString, int>> prefixes;
    int rows = 0;
    std::size_t next = 0;
    // Looks up 16 animals, then 32, then 64, until ten rows are found or the animals run out. The
    // loop condition ensures at least one animal in each batch, so the IN list is never empty.
    for (std::size_t batch = 16; rows < 10 && next < born.size(); batch *= 2) {
        const std::size_t end = std::min(born.size(), next + batch);
        QStringList ids;
        for (std::size_t i = next; i < end; ++i) ids << QString::number(born[i].second);
        // Each animal's ear tag, once for every movement of hers that counts.
        std::unordered_map<std::int32_t, std::pair<QString, int>> births;
        jet::RecordsetPtr rs = database->OpenRecordset(
            QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSEarTag FROM Livestock INNER JOIN Movements ON "
                           "Livestock.LSIDNo = Movements.MoveLSID WHERE Livestock.LSDOB = Movements.MoveDate AND "
                           "Movements.MoveIDType = 'B' AND Livestock.LSIDNo IN (")
                + ids.join(QLatin1Char(',')) + QLatin1Char(')'),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            auto& b = births[std::int32_t(vb::CLng(rs->Fields(0L).Value()))];
            if (b.second++ == 0) b.first = parameterText(rs->Fields(1L).Value());
        }
        rs->Close();
        // The query gives its rows in no promised order, so the sorted list is walked again and
        // each animal is looked up in the map. Animals without a matching birth movement are
        // passed over and use up none of the ten.
        for (; next < end && rows < 10; ++next) {
            const auto found = births.find(born[next].second);
            if (found == births.end()) continue;
            const QString prefix = found->second.first.left(8);
            auto it = std::find_if(prefixes.begin(), prefixes.end(), [&](const auto& p) { return p.first == prefix; });
            if (it == prefixes.end()) it = prefixes.insert(prefixes.end(), {prefix, 0});
            // An animal with several matching movements counts once for each, but the total stops
            // at ten: with 9 rows counted, an animal with 2 adds only 1.
            const int take = std::min(found->second.second, 10 - rows);
            it->second += take;
            rows += take;
        }
    }
    if (rows == 0) return {};
    for (const auto& [prefix, count] : prefixes) {
        // Whole-number form of the 70 percent test. Of 10 rows, 7 are enough; of 3 rows, 2 are
        // not, since 20 is less than 21. Two prefixes cannot both reach it, so the order of the
        // list does not affect the answer.
        if (count * 10 >= rows * 7) return prefix;
    }
    return {};
}
