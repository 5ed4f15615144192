// The look-ups of the configuration screens: cost-centre fields, the number
// of livestock types of a letter, the customer record types and the nominal
// transfer lines.
#include "app/records/Data_Handling.h"

#include "app/Globals.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/InMemoryLists.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <map>

namespace {

// The counts of livestock types in use by letter, and the data set they were
// counted on.
struct LSTypeCountsCache {
    // Null until the first count; compared by address to notice that another data set was opened,
    // and not used to reach the database.
    const jet::Database* counted = nullptr;
    // Keys are trimmed and upper-cased; a letter without rows in LDTypes has no entry and counts
    // as 0.
    std::map<QString, std::int32_t> byLetter;
};
LSTypeCountsCache& lsTypeCountsCache()
{
    static LSTypeCountsCache cache;
    return cache;
}

// Rebuilds the counts with one grouped query, so later look-ups need no query while the data set
// stays the same. Errors from the database pass through to the caller.
void countLSTypesInUse()
{
    auto& cache = lsTypeCountsCache();
    // Emptied first, or a letter that has gone from LDTypes would keep its old count.
    cache.byLetter.clear();
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT LDSCode, Sum(LDSNoUsed) AS NoUsed FROM LDTypes WHERE LDSType = 'L' GROUP BY LDSCode"),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        cache.byLetter[vb::NzStr(rs->Fields(QStringLiteral("LDSCode")).Value()).trimmed().toUpper()] =
            vb::NzLng(rs->Fields(QStringLiteral("NoUsed")).Value());
    rs->Close();
    // Set only after the rows are read, so a failed count on a data set not yet counted is tried
    // again by the next look-up.
    cache.counted = xavora::g_dbDataSet.get();
}

} // namespace

namespace Data_Handling {

// Splits the code into its first character, matched with CCType, and the number behind it, matched
// with CCNo, and returns the named field of the one matching row. No row or several raise an
// error, which is caught below and shown.
vb::Variant GetCostCentreField(const QString& strCode, const QString& strField)
{
    try {
        const QString code = strCode.trimmed();
        bool ok = false;
        // "A012" reads as 12, the same cost centre as "A12"; "A" alone fails to convert and skips
        // the query.
        const long number = code.mid(1).toLong(&ok);
        // A field name is a column of CostCentre: letters and digits only.
        bool plainField = !strField.isEmpty();
        for (QChar c : strField)
            if (!c.isLetterOrNumber()) plainField = false;
        // The name goes into the SQL unquoted, so a space, bracket or comma must stop here:
        // "CCName" passes, "CC Name" raises 3265.
        if (!plainField) vb::Raise(3265, QStringLiteral("GetCostCentreField"));
        long count = 0;
        vb::Variant value;
        if (ok && !code.isEmpty()) {
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
                QStringLiteral("SELECT ") + strField + QStringLiteral(" FROM CostCentre WHERE CCType = ") +
                    ulvshared::SqlQuote(code.left(1)) + QStringLiteral(" AND CCNo = ") + QString::number(number),
                jet::dbOpenSnapshot);
            // The loop runs past the first row just to count, so duplicates are found; the value
            // kept is the first row's.
            for (; !rs->EOF_(); rs->MoveNext()) {
                if (++count == 1) value = rs->Fields(0L).Value();
            }
            rs->Close();
        }
        if (count == 0)
            vb::Raise(34410, QStringLiteral("GetCostCentreField"),
                      QStringLiteral("No Record returned for Cost Centre -  ") + code);
        if (count > 1)
            vb::Raise(34411, QStringLiteral("GetCostCentreField"),
                      QStringLiteral("Multiple Records returned for Cost Centre - ") + code);
        return value;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return vb::Variant();
}

// Looks the letter up in the cached counts, counting first when the cache belongs to another data
// set. With blnRefreshOnly the letter is ignored, the counts are rebuilt and -1 is returned, which
// is not a count.
std::int32_t GetNoLSTypes(const QString& strLetter, bool blnRefreshOnly)
{
    // A refresh's failure goes to the caller: the opening of a data set
    // goes on without the counts.
    if (blnRefreshOnly) {
        countLSTypesInUse();
        return -1;
    }
    try {
        auto& cache = lsTypeCountsCache();
        const QString letter = strLetter.trimmed().toUpper();
        const QStringList valid = vb::NzStr(xavora::g->g_cnstValidLSTypes).split(QLatin1Char(','));
        if (letter.size() != 1 || !valid.contains(letter))
            vb::Raise(25301, QStringLiteral("GetNoLSTypes"), strLetter + QStringLiteral(" is an invalid LS Code)"));
        if (cache.counted != xavora::g_dbDataSet.get()) countLSTypesInUse();
        const auto found = cache.byLetter.find(letter);
        return found == cache.byLetter.end() ? 0 : found->second;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return 0;
}

// Builds the list of record types and, in step with it, the string of their letters. strCodes is
// filled only when it arrives empty; a caller's own letters are kept, though the list is still
// built in full.
std::shared_ptr<jet::ado::Recordset> LoadCustomerTypesRS(bool blnRestricted, bool blnDeliveryAddress, bool blnClientMode,
                                                         QString& strCodes)
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 1}, {"Description", jet::ado::adVarChar, 30}});
    QString codes;
    auto add = [&](const char* code, const QString& description) {
        VarSet::AddListRow(*rs, {vb::Variant(QString::fromLatin1(code)), vb::Variant(description)});
        codes += QLatin1String(code);
    };
    if (blnClientMode) {
        const std::pair<const char*, const char*> clientTypes[] = {{"A", "Consultant"}, {"Q", "Client"}, {"E", "Herdsman"},
                                                                   {"O", "Operator"},   {"Y", "Recorder"}, {"Z", "Vet"},
                                                                   {"I", "Enquiry"},    {"X", "Other"}};
        for (const auto& [code, description] : clientTypes) add(code, QString::fromLatin1(description));
    } else {
        const auto& g = *xavora::g;
        // The letters of the farm's own records, left out of a restricted list.
        struct Row {
            const char* code;
            const char* description;
            bool always;
        };
        const Row rows[] = {{"^", "Main Address", false},
                            {"@", "Associated Holding", false},
                            {"K", "Keeps", true},
                            {"A", "Consultant", true},
                            {"B", "Businesses", true},
                            {"O", "Operators", true},
                            {"P", "Employees", false},
                            {"~", "Bank Account", false},
                            {"V", "VAT Office", false},
                            {"T", "Tax Office", false},
                            {"C", "Christmas Card List", true},
                            {"M", "Miscellaneous", true},
                            {"H", "Livestock Hiring", true},
                            {"N", "No moves to CTS", false},
                            {">", "No 'From' moves to CTS", false},
                            {"<", "No 'To' moves to CTS", false}};
        for (const Row& r : rows)
            if (r.always || !blnRestricted) add(r.code, QString::fromLatin1(r.description));
        // R also enters a restricted list when order processing or g_blnCD is on; the dairy
        // wording needs order processing and "Dairy" in the name.
        if (!blnRestricted || g.g_blnOrderProcessing || g.g_blnCD)
            add("R", g.g_blnOrderProcessing && xavora::g_strCFSOPName.contains(QStringLiteral("Dairy"))
                         ? QStringLiteral("Dairy Orders")
                         : QStringLiteral("Retail/Orders"));
        if (g.g_intLMLevel > 0) {
            add("F", QStringLiteral("Member"));
            add("S", QStringLiteral("Supplier"));
        }
        if (blnDeliveryAddress) add("D", QStringLiteral("Delivery Address"));
    }
    // Client mode gives "AQEOYZIX"; a restricted list with no options on gives "KABOCMH".
    if (strCodes.isEmpty()) strCodes = codes;
    VarSet::ToFirstRow(*rs);
    return rs;
}

std::shared_ptr<jet::ado::Recordset> LoadCustomerTypesRS(bool blnRestricted, bool blnDeliveryAddress, bool blnClientMode)
{
    QString codes;
    return LoadCustomerTypesRS(blnRestricted, blnDeliveryAddress, blnClientMode, codes);
}

// Finds transfer lines with the nominal on either side, so both halves of a transfer match. With F
// at InvID 100 and T at 101, a nominal held only on 100 also brings in 101 through B. The left
// join keeps a line whose neighbour is missing if its own nominal matches.
jet::RecordsetPtr GetNominalTransfersRS(const QString& strNominal, bool blnAll)
{
    // The other half of a transfer is the line next to it: "F" the first, "T"
    // the second.
    QString sql = QStringLiteral(
                      "SELECT A.* FROM Invoice AS A LEFT JOIN Invoice AS B ON B.InvID = IIf(A.InvType = 'F', "
                      "A.InvID + 1, A.InvID - 1) WHERE (A.InvType = 'F' OR A.InvType = 'T') AND (A.InvNom = %1 OR "
                      "B.InvNom = %1)")
                      .arg(ulvshared::SqlQuote(strNominal.trimmed()));
    // The OR groups above are bracketed, so these conditions narrow both of them.
    if (!blnAll) sql += QStringLiteral(" AND A.InvVATClaim = -5 AND A.InvPRCreated = 'L'");
    sql += QStringLiteral(" ORDER BY A.InvID");
    return xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenDynaset);
}

} // namespace Data_Handling
