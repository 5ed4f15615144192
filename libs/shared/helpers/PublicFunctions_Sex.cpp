// Sex codes of each role and livestock kind, sex lists and sheep sex
// descriptions, diary and dairy stock types, and the order of animals in the
// program's merge loops.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/ErrorBox.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace {

// The kind letter of a role lookup: only "B" or "S" after trimming.
QString roleSex(const QString& strIn, const char* cattle, const char* sheep, long number, const char* source)
{
    // The whole trimmed text must be the single letter. " B " is accepted, but a longer type such
    // as "BM" raises the caller's error, so callers pass the kind and not the full livestock type.
    const QString kind = strIn.trimmed();
    if (kind == QLatin1String("B")) return QString::fromLatin1(cattle);
    if (kind == QLatin1String("S")) return QString::fromLatin1(sheep);
    vb::Raise(number, QString::fromLatin1(source), strIn + QStringLiteral(" is not a valid Livestock Type."));
}

// Fixed descriptions for use when the cached list is not set or lacks the code. The comparison is
// case-sensitive, so "e" gives "Unknown!!".
QString builtInSheepSexDesc(const QString& code)
{
    if (code == QLatin1String("E")) return QStringLiteral("Ewe");
    if (code == QLatin1String("R")) return QStringLiteral("Ram");
    if (code == QLatin1String("G")) return QStringLiteral("Gimmer");
    if (code == QLatin1String("S")) return QStringLiteral("Store");
    if (code == QLatin1String("L")) return QStringLiteral("Ewe Lamb");
    if (code == QLatin1String("M")) return QStringLiteral("Ram Lamb");
    if (code == QLatin1String("U")) return QStringLiteral("Unclassified");
    return QStringLiteral("Unknown!!");
}

// The animal kind letters of g.g_cnstValidAniLSTypes, without the commas.
QString animalKindLetters(const Declarations& g)
{
    // "B,S" becomes "BS", a form that serves both for a contains test and inside the brackets of a
    // Like pattern. A list that is Null or Empty gives no letters, so no kind matches.
    return g.g_cnstValidAniLSTypes.IsNull() || g.g_cnstValidAniLSTypes.IsEmpty()
               ? QString()
               : g.g_cnstValidAniLSTypes.ToString().remove(QLatin1Char(','));
}

// Whether the StockTypes row of the type exists with STBNoFlag False.
bool stockTypeFlagFalse(jet::Database& db, const QString& strType)
{
    // A missing row gives False, the same answer as a row with the flag True, so callers cannot
    // tell an unknown type from a flagged one.
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT STBNoFlag FROM StockTypes WHERE STType = ") + ulvshared::SqlQuote(strType),
        jet::dbOpenSnapshot);
    bool result = false;
    if (!rs->EOF_()) result = !vb::CBool(rs->Fields(0).Value());
    rs->Close();
    return result;
}

} // namespace

// Same codes as GetSireSex, "B" for cattle and "R" for sheep, but with its own error number and
// source.
QString PublicFunctions::GetSemenSex(const QString& strIn)
{
    return roleSex(strIn, "B", "R", 10200, "Get Semen Sex.");
}

QString PublicFunctions::GetSireSex(const QString& strIn)
{
    return roleSex(strIn, "B", "R", 10201, "Get Sire Sex.");
}

QString PublicFunctions::GetDamSex(const QString& strIn)
{
    return roleSex(strIn, "C", "E", 10202, "Get Dam Sex.");
}

// Error 10201 is shared with GetSireSex and GetSteerSex, so a handler has to look at the source
// text to tell the three apart.
QString PublicFunctions::GetLact0Sex(const QString& strIn)
{
    return roleSex(strIn, "H", "G", 10201, "Get Lact0 Sex.");
}

// Sheep have no code here: "S" is refused like any other kind. With blnSilent the refusal is an
// empty string, which the caller must test for, instead of error 10201.
QString PublicFunctions::GetSteerSex(const QString& strIn, bool blnSilent)
{
    if (strIn.trimmed() == QLatin1String("B")) return QStringLiteral("S");
    if (blnSilent) return {};
    vb::Raise(10201, QStringLiteral("Get Steer Sex."), strIn + QStringLiteral(" is not a valid Livestock Type."));
}

// Only the first letter of the type decides which codes apply, so full types can be passed.
// Another kind than B or S gives False, not an error.
bool PublicFunctions::IsAniSexFemale(const QString& sLSIDType, const QString& sSex)
{
    const QString kind = sLSIDType.left(1);
    QString codes;
    if (kind == QLatin1String("B")) codes = QStringLiteral("CH");
    else if (kind == QLatin1String("S")) codes = QStringLiteral("EGL");
    else return false;
    return vb::InStr(1, codes, sSex) > 0;
}

// The codes depend on the kind: "S" is valid for both cattle and sheep, "C" for cattle only, and
// kind G accepts nothing but "U". Every code that IsAniSexFemale looks for is also in the list
// here.
bool PublicFunctions::IsAniSexValid(const QString& sLSIDType, const QString& sSex)
{
    const QString kind = sLSIDType.left(1);
    QString codes;
    if (kind == QLatin1String("B")) codes = QStringLiteral("CHBS");
    else if (kind == QLatin1String("S")) codes = QStringLiteral("EGLRMSU");
    else if (kind == QLatin1String("G")) codes = QStringLiteral("U");
    else return false;
    return vb::InStr(1, codes, sSex) > 0;
}

// Three states of the cache give different results. If it is not set, the built-in text is used;
// if it is set but has no entries, the result is empty; if it has entries but not this code, the
// built-in text is used again. An entry that holds Null gives an empty string.
QString PublicFunctions::GetSheepSexDesc(const QString& strSexCodeIn)
{
    if (!g || !g->g_dicSheepSex.isSet()) return builtInSheepSexDesc(strSexCodeIn);
    vb::Dictionary& cache = *g->g_dicSheepSex;
    if (cache.Count() == 0) return {};
    if (const vb::Variant* item = cache.Find(strSexCodeIn))
        return item->IsNull() || item->IsEmpty() ? QString() : item->ToString().trimmed();
    return builtInSheepSexDesc(strSexCodeIn);
}

// Builds one SELECT from the optional conditions, adds constant rows by UNION ALL and opens the
// result as a snapshot. An error is shown in the error box and not passed on; rsOut then keeps
// what it held before the call, so a caller cannot take a set rsOut as proof of success.
void PublicFunctions::LoadSex(jet::RecordsetPtr& rsOut, const QString& strType, const vb::Variant& vntSexReal,
                              bool blnBirthTypes, const vb::Variant& vntSexExclude, bool blnExcludeDead,
                              bool blnIncludeSexAT, bool blnExcludeSexATWhere, bool bIncHistoric)
{
    try {
        if (!g) vb::Raise(91);
        const QString kind = strType.left(1);
        if (!blnExcludeSexATWhere) {
            // The empty type needs its own test before the next one, because QString::contains is
            // true for an empty string and would let it through.
            if (strType.isEmpty())
                vb::Raise(23120, QStringLiteral("Load Sex"), QStringLiteral("No Animal Type Supplied"));
            if (!animalKindLetters(*g).contains(kind))
                vb::Raise(23120, QStringLiteral("Load Sex"), QStringLiteral("Invalid Animal Type Supplied"));
        }

        QString sql = QStringLiteral("SELECT Sex, SexDesc, SexReal, SexOff");
        if (blnIncludeSexAT) sql += QStringLiteral(", SexAT");
        sql += QStringLiteral(" FROM Sex WHERE ");
        if (!strType.isEmpty()) sql += QStringLiteral("SexAT = ") + ulvshared::SqlQuote(kind) + QStringLiteral(" ");

        const QString sexReal = vntSexReal.IsNull() || vntSexReal.IsEmpty() ? QString() : vntSexReal.ToString();
        if (!sexReal.isEmpty()) {
            sql += QStringLiteral(" AND (SexReal = ") + ulvshared::SqlQuote(sexReal) + QStringLiteral(" ");
            // Stores and unclassified sheep belong to the lists of both real sexes.
            sql += kind == QLatin1String("S") ? QStringLiteral(" OR Sex = 'S' OR Sex = 'U') ") : QStringLiteral(") ");
        }
        // A Like pattern for one character outside the set: "S,U" becomes "[! SU]", which leaves
        // out S, U and a blank. Only Empty skips the condition; Null still adds it, with just the
        // blank excluded.
        if (!vntSexExclude.IsEmpty()) {
            QString codes = vntSexExclude.IsNull() ? QString() : vntSexExclude.ToString();
            codes.remove(QLatin1Char(','));
            sql += QStringLiteral(" AND Sex LIKE ") + ulvshared::SqlQuote(QStringLiteral("[! ") + codes + QStringLiteral("]"))
                   + QStringLiteral(" ");
        }
        // Newborn animals can have only some of the codes: H or B for cattle, L, M or U for sheep.
        // Any other kind is an error, even if it passed the check at the top.
        if (blnBirthTypes) {
            if (kind == QLatin1String("B")) sql += QStringLiteral(" AND Sex LIKE '[HB]' ");
            else if (kind == QLatin1String("S")) sql += QStringLiteral(" AND Sex LIKE '[LMU]' ");
            else
                vb::Raise(23120, QStringLiteral("Load Sex"),
                          QStringLiteral("Cannot Load Birth Sexes for ") + kind + QStringLiteral(" type Animals!"));
        }
        // With no condition added the text still ends in "WHERE ", which must be cut off before
        // ORDER BY follows.
        if (sql.endsWith(QLatin1String("WHERE "))) sql.chop(6);
        sql += QStringLiteral("ORDER BY SexDesc ");

        // Rows that are not in the table, each from LDTypes as a one-row source.
        auto constantRow = [](const char* sex, const char* desc) {
            // LDTypes gives no values of its own, only the one row that the constants need; if
            // that table were empty, the constant row would not appear.
            return QStringLiteral(" UNION ALL SELECT TOP 1 %1 AS Sex, %2 AS SexDesc, 'M' AS SexReal, 'M' AS SexOff "
                                  "FROM LDTypes ")
                .arg(ulvshared::SqlQuote(QString::fromLatin1(sex)), ulvshared::SqlQuote(QString::fromLatin1(desc)));
        };
        if (blnBirthTypes) {
            // blnExcludeDead leaves out only the "D" row; the still-born row is there for every
            // birth list.
            if (!blnExcludeDead) sql += constantRow("D", "Dead");
            sql += constantRow("X", "X - Still Born");
        }
        if (bIncHistoric) sql += constantRow("@", "Historic");

        jet::RecordsetPtr rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
        // Going to the last row makes a DAO recordset count all its rows, so RecordCount is
        // complete for the caller. The EOF test is needed because moving within an empty recordset
        // is an error.
        if (!rs->EOF_()) {
            rs->MoveLast();
            rs->MoveFirst();
        }
        rsOut = rs;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
    }
}

// The join uses the kind as well as the code, since one code can mean different things: "S" is a
// steer among cattle and a store among sheep. An animal number that does not exist gives an empty
// string.
QString PublicFunctions::GetRealSex(std::int32_t lngLSIDNoIn)
{
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT Sex.SexReal FROM Livestock LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex) "
                       "AND (Left(Livestock.LSIDType, 1) = Sex.SexAT) WHERE Livestock.LSIDNo = ")
            + QString::number(lngLSIDNoIn),
        jet::dbOpenSnapshot);
    if (rs->EOF_()) return {};
    // An animal whose sex code has no row for its kind has no real sex: Null fails here.
    return vb::CStr(rs->Fields(0).Value());
}

// For kinds other than cattle, a STBNoFlag of False marks a diary type; for cattle the same flag
// is read by IsBovTypeDairy, so kind B is turned away here before the table is read. Database
// errors go to the caller.
bool PublicFunctions::IsAniTypeDiary(const QString& strAniTypeIn)
{
    if (!g) vb::Raise(91);
    const QString kind = strAniTypeIn.left(1);
    const QString letters = animalKindLetters(*g);
    // Empty letters must be caught before the pattern is built, as "[]" would not be a usable set.
    if (kind.isEmpty() || letters.isEmpty() || !vb::Like(kind, QStringLiteral("[") + letters + QStringLiteral("]"))
        || kind == QLatin1String("B"))
        return false;
    return stockTypeFlagFalse(db(), strAniTypeIn);
}

bool PublicFunctions::IsBovTypeDairy(const QString& strAniTypeIn)
{
    try {
        // The error raised for another kind is caught a few lines below, so the caller gets False
        // and the user sees the box. Test the kind first where no message is wanted.
        if (strAniTypeIn.left(1) != QLatin1String("B"))
            vb::Raise(44323, QStringLiteral("IsBovTypeDairy"), QStringLiteral("Supplied LS Type is not Bovine"));
        return stockTypeFlagFalse(db(), strAniTypeIn);
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return false;
    }
}

// Returns the first type in STType order that has the same first letter and meets the flag
// conditions. No match and a failed query both give an empty string, and no message is shown.
QString PublicFunctions::GetFirstEnterpriseType(const QString& strLSTypeIn, bool blnDiaryEnterprise,
                                                bool blnDairyEnterprise)
{
    try {
        const QString kind = strLSTypeIn.left(1);
        // The bracket has to be replaced first, because the later replacements add brackets of
        // their own. Done last, it would turn the "[*]" made from "*" into "[[]*]", which no
        // longer stands for a plain asterisk.
        QString sql = QStringLiteral("SELECT STType AS NonDiaryEnt FROM StockTypes WHERE STType LIKE ")
                      + ulvshared::SqlQuote(QString(kind).replace(QLatin1Char('['), QStringLiteral("[[]"))
                                                .replace(QLatin1Char('*'), QStringLiteral("[*]"))
                                                .replace(QLatin1Char('?'), QStringLiteral("[?]"))
                                                .replace(QLatin1Char('#'), QStringLiteral("[#]"))
                                            + QStringLiteral("*"));
        // blnDiaryEnterprise is ignored for kinds F and B, and blnDairyEnterprise matters for B
        // only. For "SM" with the diary flag set, the search is for 'S*' with STBNoFlag = False.
        if (kind != QLatin1String("F") && kind != QLatin1String("B"))
            sql += QStringLiteral(" AND STBNoFlag = ") + (blnDiaryEnterprise ? QStringLiteral("False") : QStringLiteral("True"));
        if (blnDairyEnterprise && kind == QLatin1String("B")) sql += QStringLiteral(" AND Not STBNoFlag ");
        sql += QStringLiteral(" ORDER BY STType ");
        jet::RecordsetPtr rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
        QString result;
        if (!rs->EOF_()) {
            const vb::Variant v = rs->Fields(QStringLiteral("NonDiaryEnt")).Value();
            result = v.IsNull() ? QString() : v.ToString();
        }
        rs->Close();
        return result;
    } catch (const vb::Error&) {
        return {};
    }
}

// The type and the number together identify an animal, so the same number under another type
// counts as a change.
bool PublicFunctions::AnimalChanged(std::int32_t lThisLSIDNo, const QString& sThisLSIDType, std::int32_t lCheckLSIDNo,
                                    const QString& sCheckLSIDType)
{
    return sThisLSIDType != sCheckLSIDType || lThisLSIDNo != lCheckLSIDNo;
}

// True when the checked animal is the same as this one or comes after it, by type first and by
// number within a type. Against type "SM" number 5, "SM" 5 and "ST" 1 give True and "SM" 4 gives
// False.
bool PublicFunctions::ThisOrNextAnimal(std::int32_t lThisLSIDNo, const QString& sThisLSIDType,
                                       std::int32_t lCheckLSIDNo, const QString& sCheckLSIDType)
{
    if (sThisLSIDType == sCheckLSIDType) return lCheckLSIDNo >= lThisLSIDNo;
    // Types are compared by character code with case counting, so lists walked with this test have
    // to be sorted in that same order.
    return QString::compare(sCheckLSIDType, sThisLSIDType, Qt::CaseSensitive) > 0;
}
