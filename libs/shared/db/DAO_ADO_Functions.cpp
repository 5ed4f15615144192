/*
 * Gathers what the program does to its Jet data through DAO and ADO: clearing temporary tables and
 * queries, turning user input into SQL criteria, moving recordsets to a wanted row and filling
 * Null fields of new rows. Members take a database from the caller or fall back on the one in G(),
 * and several repeat a failed step through withLockRetry. Field names are checked before they are
 * joined into SQL, because only values can be quoted. NoNullRecordLine keeps its worked-out
 * defaults between calls, and NewRecordLineOf builds on it.
 */
#include "libs/shared/db/DAO_ADO_Functions.h"

#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/ErrorBox.h"
#include "libs/shared/helpers/RangeText.h"
#include "platform/forms/Dialogs.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QDate>
#include <QRegularExpression>
#include <QThread>
#include <functional>
#include <array>
#include <memory>
#include <vector>

using ulvshared::G;

namespace ulvshared {

// Accepts one name or two joined by a dot, each plain or in square brackets. "Invoice.[Inv Date]"
// passes; "NAID FROM Customers" fails because a blank is allowed inside a name only within
// brackets, and an empty text fails too.
bool IsSafeFieldName(const QString& text)
{
    // Static, so the pattern is built on the first call and then reused. The ^ and $ make it cover
    // the whole text, with blanks allowed at both ends.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(?:[A-Za-z_][A-Za-z0-9_]*|\[[^\[\]'";]+\])(?:\.(?:[A-Za-z_][A-Za-z0-9_]*|\[[^\[\]'";]+\]))?\s*$)"));
    return re.match(text).hasMatch();
}

// The throwing form of the test above, for callers about to join the name into SQL. It raises
// error 5 with the caller's name as source.
void RequireSafeFieldName(const QString& text, const QString& source)
{
    if (!IsSafeFieldName(text))
        vb::Raise(5, source, QStringLiteral("Not a field name: ") + text);
}

} // namespace ulvshared

namespace {

// The database a member works on: the one given, else the open data set (the
// caller's empty variable is filled with it).
jet::DatabasePtr pickDatabase(jet::DatabasePtr* dbToUse)
{
    if (dbToUse && *dbToUse) return *dbToUse;
    jet::DatabasePtr db = G().DBDll;
    // The caller's variable is filled before the check below, so when no data set is open it stays
    // null and error 91 follows.
    if (dbToUse) *dbToUse = db;
    if (!db) vb::Raise(91);
    return db;
}

// Runs step again at once after any engine error, up to 200 failures in all;
// the 200th failure calls giveUp.
template <class T>
T withLockRetry(const std::function<T()>& step, const std::function<T(const vb::Error&)>& giveUp,
                const std::function<void()>& beforeRetry = {})
{
    // Counts failures, not runs: 199 failures followed by a success still return the result
    // normally.
    int errors = 0;
    for (;;) {
        try {
            return step();
        } catch (const vb::Error& e) {
            // Whatever giveUp throws leaves the loop, since it is raised inside the handler and
            // not inside the try. A giveUp that returns a value ends the retries quietly instead.
            if (++errors >= 200) return giveUp(e);
            if (beforeRetry) {
                // A failure while preparing the next attempt is dropped and not counted; the
                // attempt itself then shows whether the trouble is over.
                try { beforeRetry(); } catch (const vb::Error&) {}
            }
        }
    }
}

// A name shorter than the prefix is compared whole and so does not match.
bool startsWithCaps(const QString& name, const QString& prefix)
{
    return name.left(prefix.size()).toUpper() == prefix.toUpper();
}

// An empty suffix matches every name, so callers who give none select by prefix alone.
bool endsWithCaps(const QString& name, const QString& suffix)
{
    return suffix.isEmpty() || name.right(suffix.size()).toUpper() == suffix.toUpper();
}

} // namespace

// ---------------------------------------------------------------- temporary objects

jet::TableDefPtr DAO_ADO_Functions::TableDefsX(const QString& strTableNameIn, jet::DatabasePtr* dbToUse)
{
    jet::DatabasePtr db = pickDatabase(dbToUse);
    // Every engine error is retried, the one for a missing table included, so an unknown name ends
    // as error 22 and not as 3265.
    return withLockRetry<jet::TableDefPtr>(
        [&] { return db->TableDefs()(strTableNameIn); },
        [&](const vb::Error&) -> jet::TableDefPtr {
            vb::Raise(22, QStringLiteral("TableDefsX"),
                      QStringLiteral("Can't Recreate Table Def After 200 Attempts: ") + strTableNameIn);
        });
}

// Compares the field name by exact case, so "nabusname" does not find NABusName. A missing table
// is not answered with false: the error from TableDefsX goes through to the caller.
bool DAO_ADO_Functions::DBFieldExists(const QString& strFieldNameIn, const QString& strTableNameIn,
                                      jet::DatabasePtr dbTempIn)
{
    // A local copy, so that its address can be handed on and filled with the open data set without
    // touching the caller's pointer.
    jet::DatabasePtr db = dbTempIn;
    jet::TableDefPtr td = TableDefsX(strTableNameIn, &db);
    jet::Fields& fields = td->Fields();
    for (long i = 0; i < fields.Count(); ++i)
        if (fields.Item(i).Name() == strFieldNameIn) return true;
    return false;
}

bool DAO_ADO_Functions::DBTempTableExists(const jet::DatabasePtr& dbDataBaseIn, const QString& strTableNameIn)
{
    if (!dbDataBaseIn) vb::Raise(91, QStringLiteral("DBTempTableExists"));
    // One look-up by name (names compare without regard to case; a missing
    // table answers 3265), not a walk over every table.
    try {
        return dbDataBaseIn->TableDefs()(strTableNameIn) != nullptr;
    } catch (const vb::Error& e) {
        // Only "not found" means false. Any other error goes on to the caller, which lets
        // TempTableExists tell a busy table from a missing one.
        if (e.Number() == 3265) return false;
        throw;
    }
}

bool DAO_ADO_Functions::TempTableExists(const QString& strTableNameIn, jet::DatabasePtr* dbToUse)
{
    jet::DatabasePtr db = pickDatabase(dbToUse);
    // A missing table comes back as false on the first attempt, because its error is already
    // handled inside; only other errors use up the 200.
    return withLockRetry<bool>([&] { return DBTempTableExists(db, strTableNameIn); },
                               [&](const vb::Error&) -> bool {
                                   vb::Raise(22, QStringLiteral("TempTableExists"),
                                             QStringLiteral("Can't do this After 200 Attempts"));
                               });
}

// True means that the table is not there any more, whether or not there was one to delete. False
// comes only after 200 failures, and nothing is thrown for them.
bool DAO_ADO_Functions::DBDeleteTempTable(const QString& strTableNameIn, jet::DatabasePtr* dbToUse)
{
    jet::DatabasePtr db = pickDatabase(dbToUse);
    return withLockRetry<bool>(
        [&] {
            jet::TableDefs& defs = db->TableDefs();
            for (long i = 0; i < defs.Count(); ++i) {
                if (defs.Item(i)->Name() == strTableNameIn) {
                    defs.Delete(strTableNameIn);
                    // The deletion changes the collection being walked, so the loop must not go on
                    // with its old index.
                    break;
                }
            }
            // Refreshed even when nothing was deleted, so that the next walk over the collection
            // sees the current tables.
            defs.Refresh();
            return true;
        },
        [](const vb::Error&) { return false; }, [&] { db->TableDefs().Refresh(); });
}

jet::QueryDefPtr DAO_ADO_Functions::CreateQueryDefX(const QString& strName, const QString& strQuery)
{
    jet::DatabasePtr db = pickDatabase(nullptr);
    return withLockRetry<jet::QueryDefPtr>(
        [&] { return db->CreateQueryDef(strName, strQuery); },
        [&](const vb::Error&) -> jet::QueryDefPtr {
            vb::Raise(22, QStringLiteral("CreateQueryDefX"),
                      QStringLiteral("Can't Recreate Temp Query After 200 Attempts: ") + strName);
        });
}

// A query that does not exist is no error here. Unlike the table version there are no retries, so
// an engine error reaches the caller at once.
void DAO_ADO_Functions::DBDeleteTempQuery(const QString& strQueryNameIn, bool /*blnNoPCIDCheck*/)
{
    jet::DatabasePtr db = pickDatabase(nullptr);
    jet::QueryDefs& defs = db->QueryDefs();
    for (long i = 0; i < defs.Count(); ++i) {
        if (defs.Item(i)->Name() == strQueryNameIn) {
            defs.Delete(strQueryNameIn);
            defs.Refresh();
            // Leaves directly after the deletion, since the positions in the collection have
            // shifted.
            return;
        }
    }
}

void DAO_ADO_Functions::DeleteTempTables(jet::DatabasePtr* dbToUse, const QString& strSuffix,
                                         const QString& strPrefix)
{
    jet::DatabasePtr db = pickDatabase(dbToUse);
    const QString prefix = strPrefix.isEmpty() ? QStringLiteral("TEMP_") : strPrefix;
    // A table that cannot be deleted would be found again on every pass, as DBDeleteTempTable only
    // answers false. The limit of 20 passes keeps that from going on for ever.
    for (int pass = 0; pass < 20; ++pass) {
        // Names are collected first and deleted afterwards. Deleting during the walk would move
        // later tables down one place and the index would skip them.
        std::vector<QString> noted;
        jet::TableDefs& defs = db->TableDefs();
        for (long i = 0; i < defs.Count(); ++i) {
            const QString name = defs.Item(i)->Name();
            // With the suffix "_07" the table temp_Sales_07 is taken and TEMP_Sales_08 is left.
            // The paste error table goes whatever prefix and suffix were asked for.
            if ((startsWithCaps(name, prefix) && endsWithCaps(name, strSuffix))
                || name.toUpper() == QStringLiteral("PASTE ERRORS"))
                noted.push_back(name);
        }
        // The normal end: a pass that finds nothing more to delete.
        if (noted.empty()) return;
        for (const QString& name : noted) DBDeleteTempTable(name, &db);
    }
}

void DAO_ADO_Functions::DeleteTempQueries(jet::DatabasePtr* dbToUse, const QString& strSuffix)
{
    jet::DatabasePtr db = pickDatabase(dbToUse);
    for (int pass = 0; pass < 20; ++pass) {
        std::vector<QString> noted;
        jet::QueryDefs& defs = db->QueryDefs();
        for (long i = 0; i < defs.Count(); ++i) {
            const QString name = defs.Item(i)->Name();
            if (startsWithCaps(name, QStringLiteral("TEMP_")) && endsWithCaps(name, strSuffix))
                noted.push_back(name);
        }
        if (noted.empty()) return;
        // Deletes directly and without retries, so the first engine error ends the whole call and
        // leaves the remaining queries in place.
        for (const QString& name : noted) defs.Delete(name);
    }
}

// Index names are compared without regard to case, unlike the field names in DBFieldExists. An
// unknown table raises an error and does not answer false.
bool DAO_ADO_Functions::IndexExists(const QString& sTableName, const QString& sName)
{
    jet::TableDefPtr td = pickDatabase(nullptr)->TableDefs()(sTableName);
    jet::Indexes& idx = td->Indexes();
    for (long i = 0; i < idx.Count(); ++i)
        if (idx.Item(i)->Name().compare(sName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void DAO_ADO_Functions::DeleteTableIndexes(const QString& sTableName)
{
    jet::TableDefPtr td = pickDatabase(nullptr)->TableDefs()(sTableName);
    jet::Indexes& idx = td->Indexes();
    std::vector<QString> names;
    // All names are copied before the first deletion, because each deletion shifts the indexes
    // behind it.
    for (long i = 0; i < idx.Count(); ++i) names.push_back(idx.Item(i)->Name());
    for (const QString& n : names) idx.Delete(n);
}

// ---------------------------------------------------------------- SQL text and ranges

QString DAO_ADO_Functions::SetSQLForADOQuery(const QString& strSQLIn)
{
    // The order of the pairs matters. A star counts only next to a quote, so 'Ved*' becomes 'Ved%'
    // and SELECT * stays. A "\?" first turns into "\_" and then back into a plain "?". Every Usage
    // gets brackets, and the later pairs take them off again where it is part of a longer name:
    // UsageGB becomes [Usage]GB and then UsageGB.
    static const std::pair<const char*, const char*> steps[] = {
        {"'*", "'%"}, {"*'", "%'"}, {"?", "_"}, {"\\_", "?"}, {"Usage", "[Usage]"},
        {"[Usage][Usage]", "UsageUsage"}, {"[Usage]GB", "UsageGB"}, {"[Usage]Dry", "UsageDry"},
        {"LC[Usage]", "LCUsage"}, {"PC[Usage]", "PCUsage"}, {"[Usage]MSD", "UsageMSD"},
        {"[Usage]MD", "UsageMD"}, {"[[Usage]]", "[Usage]"}, {"NonCSSM[Usage]", "NonCSSMUsage"},
        {"[Usage] for Month", "Usage for Month"}, {"[Usage]Move", "UsageMove"},
        {"[Usage]BSPSTemp", "UsageBSPSTemp"}};
    QString s = strSQLIn;
    // Each pair works on the result of the one before, over the whole text and by exact case.
    for (const auto& [find, with] : steps)
        s.replace(QString::fromLatin1(find), QString::fromLatin1(with), Qt::CaseSensitive);
    return s;
}

QString DAO_ADO_Functions::ConvertStrforSQLExactNew(const QString& strIn, bool blnIgnoreWild)
{
    QString out;
    // Goes through the text once, character by character. Two replacements in a row would also
    // catch the brackets added by the first. So "a[1]" becomes "a[[]1[]]".
    for (const QChar c : strIn) {
        if (c == QLatin1Char('[')) out += QStringLiteral("[[]");
        else if (c == QLatin1Char(']')) out += QStringLiteral("[]]");
        else out += c;
    }
    out = ulvshared::SqlEscape(out);
    // With the flag set, ? and * keep their meaning as wildcards. Otherwise "a*" becomes "a[*]"
    // and matches a real star; this runs after the bracket step so that the new brackets are not
    // escaped again.
    if (!blnIgnoreWild) {
        QString w;
        for (const QChar c : out) {
            if (c == QLatin1Char('?')) w += QStringLiteral("[?]");
            else if (c == QLatin1Char('*')) w += QStringLiteral("[*]");
            else w += c;
        }
        out = w;
    }
    return out;
}

bool DAO_ADO_Functions::AddRangeToQueryNew(bool blnCheckOnly, const QString& strRangeIn, QString* strCurQuery,
                                           const QString& strRangeInQ, bool bln1stClause, bool blnExcludeAND)
{
    const ulvshared::RangeText r = ulvshared::ClassifyRange(strRangeIn);
    const bool valid = r.kind != ulvshared::RangeKind::Empty && r.kind != ulvshared::RangeKind::Invalid;
    // A check alone returns before the field name is looked at, so such callers may leave both the
    // name and the query out.
    if (blnCheckOnly) return valid;

    // Stands before the try on purpose: a bad field name is thrown to the caller, while errors
    // further down end in a box and false.
    ulvshared::RequireSafeFieldName(strRangeInQ, QStringLiteral("AddRangeToQueryNew"));
    QString dummy;
    // Without a query to extend the text is built in a local one and dropped, which spares the
    // code below a test for null.
    QString& query = strCurQuery ? *strCurQuery : dummy;
    try {
        QString open;
        // Only used to see how the query ends. After "WHERE" or "WHERE (" the first condition must
        // not begin with AND.
        const QString tail = query.trimmed().toUpper();
        if (blnExcludeAND) open = QStringLiteral(" (");
        else if (bln1stClause) open = QStringLiteral(" WHERE (");
        else if (tail.endsWith(QStringLiteral("WHERE")) || tail.endsWith(QStringLiteral("WHERE (")))
            open = QStringLiteral(" (");
        else open = QStringLiteral(" AND (");

        const QString& f = strRangeInQ;
        QString c;
        switch (r.kind) {
        case ulvshared::RangeKind::Empty:
        case ulvshared::RangeKind::Any: break;
        // For a first clause on InvNAID with the value 5 this adds " WHERE (InvNAID = 5) ".
        case ulvshared::RangeKind::Match: c = open + f + QStringLiteral(" = ") + r.value + QStringLiteral(") "); break;
        case ulvshared::RangeKind::Comparison:
            c = open + f + QStringLiteral(" ") + r.comparison + QStringLiteral(") ");
            break;
        case ulvshared::RangeKind::Range:
            // For 1 to 9 the result is " AND ( (F >= 1) AND (F <= 9) ) ". When r.wraps() holds, OR
            // takes the place of the inner AND, so a value needs to meet only one of the two
            // bounds. The outer brackets keep that OR from spreading over the other conditions.
            c = open + QStringLiteral(" (") + f + QStringLiteral(" >= ") + r.first + QStringLiteral(") ")
                + (r.wraps() ? QStringLiteral("OR (") : QStringLiteral("AND (")) + f + QStringLiteral(" <= ")
                + r.second + QStringLiteral(") ") + QStringLiteral(") ");
            break;
        case ulvshared::RangeKind::Invalid:
            // Raised before the query is touched, so an invalid range shows the box and leaves the
            // caller's text as it was.
            vb::Raise(10000, QStringLiteral("AddRangeToQueryNew - Case Type"),
                      QStringLiteral("Unknown Range Selector Type"));
        }
        // The ordinary opening brings its own AND, so one already standing at the end of the query
        // would come out doubled.
        if (query.endsWith(QStringLiteral("AND "))) query.chop(4);
        query += c;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return false;
    }
    return valid;
}

// ---------------------------------------------------------------- recordset helpers

bool DAO_ADO_Functions::RSADOExistsNew(const std::shared_ptr<jet::ado::Recordset>& rsName)
{
    try {
        if (!rsName || rsName->State() != jet::ado::adStateOpen) return false;
        // Tested against 0 and not for more than 0, because ADO answers -1 when a cursor cannot
        // tell its count; such a recordset counts as having rows.
        return rsName->RecordCount() != 0;
    } catch (...) {
        return false;
    }
}

bool DAO_ADO_Functions::ADORecordsExistNew(const std::shared_ptr<jet::ado::Recordset>& rsADOIn)
{
    // Being before the first and after the last row at once is how an empty recordset shows
    // itself. This catches the ones whose count was -1.
    return RSADOExistsNew(rsADOIn) && !(rsADOIn->BOF_() && rsADOIn->EOF_());
}

bool DAO_ADO_Functions::RSExistsNew(const jet::RecordsetPtr& rsName)
{
    try {
        // Any error while reading the name counts as "no usable recordset", so callers can ask
        // this before anything else.
        return rsName && !rsName->Name().isEmpty();
    } catch (...) {
        return false;
    }
}

bool DAO_ADO_Functions::Field_ExistsInRS(const QString& sfieldname, const jet::RecordsetPtr& rsRecordset)
{
    try {
        // A null recordset and a failing look-up both answer false, so the answer does not say
        // which of them it was.
        return rsRecordset && rsRecordset->Fields().Contains(sfieldname);
    } catch (...) {
        return false;
    }
}

namespace {

bool currentRowMatches(const vb::Variant& value, const QString& strText, bool partial)
{
    // Null matches nothing, not even an empty search text.
    if (value.IsNull()) return false;
    // A partial match ignores case and takes wildcards, so "ved*" fits "Veduz Ltd". A full match
    // needs the same text in the same case.
    if (partial) return vb::Like(value.ToString().toUpper(), strText.toUpper());
    return value.ToString() == strText;
}

bool isPlainNumber(const QString& text)
{
    return ulvshared::IsRangeNumber(text);
}

} // namespace

bool DAO_ADO_Functions::AlignADORS(const std::shared_ptr<jet::ado::Recordset>& rsIn, const QString& strText,
                                   const QString& strField, bool blnPartialMatch)
{
    // Declared outside the try because the handler below still needs it, to look for doubled
    // quotes.
    QString search;
    try {
        if (!RSADOExistsNew(rsIn) || rsIn->RecordCount() == 0) return false;
        ulvshared::RequireSafeFieldName(strField, QStringLiteral("AlignADORS"));
        // The current row is tried first, so a recordset that already stands on a match is not
        // moved, even if an earlier row would match as well.
        if (!rsIn->BOF_() && !rsIn->EOF_()
            && currentRowMatches(rsIn->Fields(strField).Value(), strText, blnPartialMatch))
            return true;
        // An empty text cannot be searched for; the recordset goes to its first row and the answer
        // is false.
        if (vb::Trim(strText).isEmpty()) {
            rsIn->MoveFirst();
            return false;
        }
        search = ulvshared::SqlEscape(strText);
        // ADO's Find starts at the current row and looks forward only, so without this step
        // matches before it would be missed.
        rsIn->MoveFirst();
        const int type = rsIn->Fields(strField).Type();
        QString criteria;
        const bool numeric = type == 2 || type == 3 || type == 4 || type == 5 || type == 11 || type == 16
                             || type == 20;
        if (numeric) {
            // The value goes into the criteria without quotes here, so it has to be a number, or
            // for type 11 exactly True or False. Otherwise the search ends with the recordset on
            // its first row.
            const bool ok = isPlainNumber(search)
                            || (type == 11 && (search == QStringLiteral("True") || search == QStringLiteral("False")));
            if (!ok) return false;
            criteria = strField + (blnPartialMatch ? QStringLiteral(" like ") : QStringLiteral(" = ")) + search.trimmed();
        } else {
            criteria = strField + (blnPartialMatch ? QStringLiteral(" like ") : QStringLiteral(" = "))
                       + ulvshared::SqlQuote(strText);
        }
        rsIn->Find(criteria);
        if (rsIn->EOF_()) {
            // A failed Find leaves the recordset past its end. Going back gives the caller a
            // current row even when the answer is false.
            rsIn->MoveFirst();
            return false;
        }
        return true;
    } catch (const vb::Error& e) {
        if (e.Number() == 3001 && search.contains(QStringLiteral("''"))) {
            forms::MsgBox(QStringLiteral("95/98/2000 versions of ADO can not handle a string containing 2 single quotes!"),
                          forms::vbCritical,
                          (ulvshared::g ? ulvshared::g->g_strProgName : QString()) + QStringLiteral(" - ADO Limitation"));
        }
        // Comes after the special message too, so that case shows two boxes in a row.
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return false;
    }
}

bool DAO_ADO_Functions::AlignDAORS(const jet::RecordsetPtr& rsIn, const QString& strText, const QString& strField,
                                   bool blnPartialMatch)
{
    try {
        if (!RSExistsNew(rsIn) || rsIn->RecordCount() == 0) return false;
        ulvshared::RequireSafeFieldName(strField, QStringLiteral("AlignDAORS"));
        // With no current row there is nothing to compare, so the recordset is put on its first
        // row and the search below decides.
        if (rsIn->BOF_() || rsIn->EOF_() || rsIn->AbsolutePosition() == -1) {
            rsIn->MoveFirst();
        } else if (currentRowMatches(rsIn->Fields(strField).Value(), strText, blnPartialMatch)) {
            return true;
        }
        if (vb::Trim(strText).isEmpty()) {
            rsIn->MoveFirst();
            return false;
        }
        const QString search = ulvshared::SqlEscape(strText);
        const jet::JetType type = rsIn->Fields(strField).Type();
        QString criteria;
        if (type == jet::JetType::Long || type == jet::JetType::Integer || type == jet::JetType::Boolean) {
            // Turned to small letters, so any spelling of true and false is taken for a Boolean
            // field; AlignADORS wants the exact spelling.
            const QString low = search.toLower();
            const bool ok = isPlainNumber(search)
                            || (type == jet::JetType::Boolean && (low == QStringLiteral("true") || low == QStringLiteral("false")));
            if (!ok) {
                rsIn->MoveFirst();
                return false;
            }
            criteria = strField + (blnPartialMatch ? QStringLiteral(" like ") : QStringLiteral(" = ")) + search.trimmed();
        } else {
            criteria = strField + (blnPartialMatch ? QStringLiteral(" like  ") : QStringLiteral(" = "))
                       + ulvshared::SqlQuote(strText);
        }
        // FindFirst begins at the start of the recordset by itself, so no move is needed before it
        // as there is with ADO.
        rsIn->FindFirst(criteria);
        if (rsIn->NoMatch()) {
            // After a failed search DAO has no dependable current row, so the recordset is set on
            // its first one.
            rsIn->MoveFirst();
            return false;
        }
        return true;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return false;
    }
}

bool DAO_ADO_Functions::OpenReportADORecordset(std::shared_ptr<jet::ado::Recordset>& rsADORptIn,
                                               const QString& strRptSQLIn, bool blnSortRSIn,
                                               bool blnWaitForCacheUpdate, QString* strErrorDesc)
{
    // The wait comes before the cache refresh and blocks the calling thread, so it is left to
    // callers to ask for it.
    if (blnWaitForCacheUpdate) QThread::msleep(600);
    try {
        RefreshConnectionJetCache();
        rsADORptIn = std::make_shared<jet::ado::Recordset>();
        // Has to be set before Open, as the cursor location of an open recordset cannot be
        // changed. ADO sorts only with a client cursor.
        if (blnSortRSIn) rsADORptIn->setCursorLocation(jet::ado::adUseClient);
        // Raised inside the try, so a missing connection is reported like a failed query: false
        // and a description.
        if (!G().ADOcnDll) vb::Raise(91);
        rsADORptIn->Open(strRptSQLIn, *G().ADOcnDll, jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
        if (ADORecordsExistNew(rsADORptIn)) {
            // Going to the last row and back makes the cursor fetch all rows. It is skipped for an
            // empty recordset, where such a move would fail.
            rsADORptIn->MoveLast();
            rsADORptIn->MoveFirst();
        }
        return true;
    } catch (const vb::Error& e) {
        // No box is shown here; the text goes to the caller, if wanted, who decides what to tell
        // the user.
        if (strErrorDesc) *strErrorDesc = e.Description();
        return false;
    }
}

void DAO_ADO_Functions::CloseCurrentConnection(std::shared_ptr<jet::ado::Connection>& cnADOConnectionToCloseIn)
{
    if (!cnADOConnectionToCloseIn) return;
    cnADOConnectionToCloseIn->Close();
    // The pointer came by reference, so the caller's variable is empty afterwards and a second
    // call does nothing. Others sharing the connection keep a closed one.
    cnADOConnectionToCloseIn.reset();
}

namespace {

// What NoNullRecordLine does with a Null field: leaves it (a counter, or no
// default for a field that is not a text), writes its default, or refuses a
// date default it cannot read.
enum class NullFieldAction { Unknown, Leave, Write, BadDate };
struct NullFieldRules {
    NullFieldAction action = NullFieldAction::Unknown;
    vb::Variant value;   // the default to write
    // Whether value is the default as the field stores it (taken from the
    // field after a first write), so that further rows store it without
    // converting the default's text again.
    bool stored = false;
};
// The rules of the fields of a recordset seen, kept while that
// recordset lives: a recordset kept for many new rows has them worked out
// once.
struct RecordsetRules {
    // A weak pointer does not keep a recordset alive for the sake of the cache. It also cannot
    // mistake a new recordset for a dead one at the same address, and an expired entry marks a
    // slot that can be reused.
    std::weak_ptr<jet::Recordset> rs;
    // One entry for each field position, Unknown until that field is first met with a Null.
    std::vector<NullFieldRules> fields;
};

// Works out once what a Null in this field becomes. Nothing is written or raised here, so a bad
// default does no harm until the field really has to be filled.
NullFieldRules RulesOf(const jet::Field& f)
{
    NullFieldRules rules;
    rules.action = NullFieldAction::Leave;
    // A counter gets its number when the row is saved.
    if (f.Attributes() & jet::dbAutoIncrField) return rules;
    QString def = f.DefaultValue();
    // No default: a text takes the empty text; anything else stays Null
    // rather than fail on an empty value.
    if (def.isEmpty() && f.Type() != jet::JetType::Text && f.Type() != jet::JetType::Memo) return rules;
    if (def.startsWith(QLatin1Char('#'))) {
        def.remove(QLatin1Char('#'));
        // The parts are month, day and year, so #12/31/99# gives the last day of 1999.
        const QStringList parts = def.trimmed().split(QLatin1Char('/'));
        if (parts.size() == 3) {
            int y = parts[2].toInt();
            // Years of one or two digits below 30 fall in this century and the others in the last:
            // 29 becomes 2029 and 30 becomes 1930.
            if (parts[2].size() <= 2) y += (y < 30 ? 2000 : 1900);
            const QDate d(y, parts[0].toInt(), parts[1].toInt());
            // Three parts are not enough: 02/30/2001 has them but is no date, and falls through to
            // BadDate.
            if (d.isValid()) {
                rules.action = NullFieldAction::Write;
                rules.value = vb::FromQDate(d);
                return rules;
            }
        }
        rules.action = NullFieldAction::BadDate;
        return rules;
    }
    // Text defaults are stored with their quotes, so "A" in quotes becomes a bare A. Other types
    // pass as text as well and are converted when the field takes the value.
    def.remove(QLatin1Char('"'));
    rules.action = NullFieldAction::Write;
    rules.value = def;
    return rules;
}

} // namespace

// Makes a pattern of a new row without saving one: it starts a row, fills it, copies names, types
// and values into line and cancels. False means that no complete pattern could be made, and line
// is then empty.
bool DAO_ADO_Functions::NewRecordLineOf(const jet::RecordsetPtr& rs, NewRecordLine& line,
                                        const std::function<void()>& preset)
{
    line = NewRecordLine();
    try {
        rs->AddNew();
        // Runs before the defaults are filled in. NoNullRecordLine touches only Null fields, so
        // the values set here survive.
        if (preset) preset();
        NoNullRecordLine(rs);
        jet::Fields& fields = rs->Fields();
        for (long i = 0; i < fields.Count(); ++i) {
            jet::Field& f = fields.Item(i);
            const vb::Variant v = f.Value();
            // A field left Null has no value to repeat, so the whole pattern is given up and not
            // just this field.
            if (v.IsNull()) {
                line = NewRecordLine();
                break;
            }
            line.names << f.Name();
            line.types.push_back(f.Type());
            line.values.push_back(v);
        }
        // Also reached after the break, so the started row is dropped in either case.
        rs->CancelUpdate();
    } catch (const vb::Error&) {
        // The error may have come from AddNew itself, and then there is no row to cancel; that
        // second error is ignored.
        try { rs->CancelUpdate(); } catch (...) {}
        line = NewRecordLine();
    }
    return !line.names.isEmpty();
}

// Fills the Null fields of the row being added or edited and leaves the saving to the caller. A
// text in the second argument limits it to fields whose names begin with it, without regard to
// case.
void DAO_ADO_Functions::NoNullRecordLine(const jet::RecordsetPtr& rsIn, const vb::Variant& vntFieldsToInc)
{
    if (!rsIn) vb::Raise(91, QStringLiteral("NoNullRecordLine"));
    const QString prefix = vntFieldsToInc.IsEmpty() || vntFieldsToInc.IsNull() ? QString()
                                                                                : vntFieldsToInc.ToString().toUpper();
    jet::Fields& fields = rsIn->Fields();
    // The rules of the last few recordsets seen: a run adding rows through
    // several kept recordsets in turn (an animal, its document line, its
    // movement) finds each one's rules again.
    static std::array<RecordsetRules, 8> recent;
    static std::size_t nextSlot = 0;
    const std::size_t count = static_cast<std::size_t>(fields.Count());
    RecordsetRules* found = nullptr;
    // An expired entry locks to null and cannot equal rsIn, which was checked above, so dead
    // entries never match.
    for (RecordsetRules& r : recent)
        if (r.rs.lock() == rsIn) {
            found = &r;
            break;
        }
    if (!found) {
        // Slots of recordsets that are gone are used first. Only when all eight are alive is one
        // overwritten, in turn from 0 to 7 and round again; its owner just has its rules worked
        // out anew.
        for (RecordsetRules& r : recent)
            if (r.rs.expired()) {
                found = &r;
                break;
            }
        if (!found) {
            found = &recent[nextSlot];
            nextSlot = (nextSlot + 1) % recent.size();
        }
        found->rs = rsIn;
        // The slot may still hold the rules of another recordset, and those go by position, so
        // they would be applied to the wrong fields.
        found->fields.clear();
    }
    // New entries are all Unknown. This also starts afresh if the number of fields has changed
    // since the last call.
    if (found->fields.size() != count) found->fields.assign(count, NullFieldRules());
    RecordsetRules& kept = *found;
    for (long i = 0; i < fields.Count(); ++i) {
        jet::Field& f = fields.Item(i);
        if (!f.Value().IsNull()) continue;
        NullFieldRules& rules = kept.fields[static_cast<std::size_t>(i)];
        if (rules.action == NullFieldAction::Unknown) rules = RulesOf(f);
        if (rules.action == NullFieldAction::Leave) continue;
        // Stands before the BadDate test, so an unreadable date default raises an error only for a
        // field that was asked for.
        if (!prefix.isEmpty() && f.Name().left(prefix.size()).toUpper() != prefix) continue;
        if (rules.action == NullFieldAction::BadDate) vb::Raise(13, QStringLiteral("NoNullRecordLine"));
        f.SetValue(rules.value);
        if (!rules.stored) {
            // Reads back what the field made of the default. Later rows write this converted value
            // and save the conversion from text.
            rules.value = f.Value();
            rules.stored = true;
        }
    }
}

// Tells whether a customer already has an invoice with this date and reference. The five types in
// the list are looked for by themselves; any other type, "S" for example, finds both P and S
// invoices.
bool DAO_ADO_Functions::DoesInvExist(std::int32_t NAID, vb::Date InvDate, const QString& strRef,
                                     const QString& strType)
{
    static const QStringList ownTypes{QStringLiteral("R"), QStringLiteral("D"), QStringLiteral("O"),
                                      QStringLiteral("C"), QStringLiteral("Q")};
    // The join compares with type and number put together, as InvNom holds both in one text. It is
    // a left join, so an invoice without a nominal code still counts.
    QString sql = QStringLiteral("SELECT Invoice.*, NominalCodes.* FROM Invoice LEFT JOIN NominalCodes ON "
                                 "Invoice.InvNom = NominalCodes.NomType & NominalCodes.NomNo WHERE Invoice.InvNAID = ")
                  + QString::number(NAID) + QStringLiteral(" AND Invoice.InvDate = ") + ulvshared::SqlDate(InvDate)
                  + QStringLiteral(" AND Invoice.InvRef = ") + ulvshared::SqlQuote(strRef);
    if (ownTypes.contains(strType))
        sql += QStringLiteral(" AND Invoice.InvType = ") + ulvshared::SqlQuote(strType);
    else
        sql += QStringLiteral(" AND (Invoice.InvType = 'P' OR Invoice.InvType = 'S')");
    jet::RecordsetPtr rs = pickDatabase(nullptr)->CreateQueryDef({}, sql)->OpenRecordset(jet::dbOpenSnapshot);
    // Both ends at once means no row, and so no such invoice.
    return !(rs->BOF_() && rs->EOF_());
}

// Binds the class to its library and class name, so that the loader can make it from texts.
XAVORA_REGISTER_CLASS(UlvShared, DAO_ADO_Functions, DAO_ADO_Functions)
