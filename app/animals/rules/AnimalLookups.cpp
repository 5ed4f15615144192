// Animal lookups by ear tag, management code and electronic identifier.
#include "app/animals/rules/AnimalLookups.h"

#include "app/Globals.h"
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "app/records/Data_Handling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Error.h"

#include <QSet>

#include <cmath>
#include <set>

namespace {

// Finds animals by ear tag, management code or electronic identifier with queries on the open data
// set, and brings the rows down to one animal, several or none. The ear-tag and management-code
// searches share AnimalQuery and RunLookup; the ear-tag search then adds a status and, when the
// file has no match, goes through the rows not yet saved. While a KnownEarTags lives, a set of tag
// hashes shared by the file's functions lets an exact ear-tag search skip its query for a tag that
// is on no animal. The other functions derive a default management code from a tag, read the tag
// bucket and fill the working list.
jet::Database& Db() { return *xavora::g_dbDataSet; }

using ulvshared::SqlQuote;

// A text for a LIKE pattern that matches it literally.
QString LikeLiteral(const QString& s)
{
    QString out;
    for (const QChar c : s) {
        // These four characters have a meaning in a Jet LIKE pattern; in brackets each stands for
        // itself, so A*1 becomes A[*]1.
        if (c == QLatin1Char('#') || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

// The query shared by the ear-tag and management-code lookups.
QString AnimalQuery(const QString& strCondition, bool blnIndividualOnly)
{
    // A sex code belongs to a species, so the join compares the first letter of the stock type as
    // well as the code. LEFT JOIN keeps an animal whose code is not in the table, with SexReal
    // Null.
    QString from = QStringLiteral("Livestock LEFT JOIN Sex ON (Left(Livestock.LSIDType, 1) = Sex.SexAT AND "
                                  "Livestock.LSSex = Sex.Sex)");
    // Field records stand in the same table under types beginning with F and are kept out of both
    // lookups.
    QString where = strCondition + QStringLiteral(" AND Left(Livestock.LSIDType, 1) <> 'F'");
    if (blnIndividualOnly) {
        // Jet needs the first join in parentheses before a second one is added. Types beginning
        // with B pass without the flag; any other type needs STBNoFlag set.
        from = QStringLiteral("(") + from + QStringLiteral(") LEFT JOIN StockTypes ON Livestock.LSIDType = StockTypes.STType");
        where += QStringLiteral(" AND (Left(Livestock.LSIDType, 1) = 'B' OR StockTypes.STBNoFlag = True)");
    }
    return QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSDeleteInd, Livestock.LSSex, "
                          "Sex.SexReal FROM ")
        + from + QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY Livestock.LSIDNo");
}

// Runs the lookup query: 0, 1 or several animals (a sex code held twice in
// the sex table does not make one animal two).  With one, the match is
// filled from its row, rs left on it.
long RunLookup(const QString& sql, Temp_Shared_Stuff::AnimalMatch& m, jet::RecordsetPtr& rs)
{
    rs = Db().OpenRecordset(sql, jet::dbOpenSnapshot);
    // The set counts animals, not rows: LSIDNo 12, 12 is one animal, while 12, 15 is two.
    std::set<std::int32_t> ids;
    for (; !rs->EOF_(); rs->MoveNext()) ids.insert(vb::NzLng(rs->Fields(QStringLiteral("LSIDNo")).Value()));
    m.lngMatches = 0;
    const long count = static_cast<long>(ids.size());
    // The counting loop left rs past its last row, so it goes back to the first before the fields
    // are read.
    if (count == 1) {
        rs->MoveFirst();
        m.lngMatches = 1;
        m.lngLSIDNo = vb::NzLng(rs->Fields(QStringLiteral("LSIDNo")).Value());
        m.strLSIDType = vb::NzStr(rs->Fields(QStringLiteral("LSIDType")).Value());
        m.strRealSex = vb::NzStr(rs->Fields(QStringLiteral("SexReal")).Value());
        m.strLSSex = vb::NzStr(rs->Fields(QStringLiteral("LSSex")).Value());
        m.blnDiary = xavora::pf->IsAniTypeDiary(m.strLSIDType);
    } else if (count > 1) {
        // Clearing the identity keeps a caller that reuses m from acting on an earlier animal. The
        // status is not touched here.
        m.lngMatches = count;
        m.lngLSIDNo = 0;
        m.strLSIDType.clear();
        m.strRealSex.clear();
        m.strLSSex.clear();
        m.blnDiary = false;
    }
    return count;
}

// Columns may be missing or of unequal length; a place beyond the table gives an empty Variant.
// Neither index may be negative.
vb::Variant Cell(const Temp_Shared_Stuff::UnsavedAnimals& a, int element, int row)
{
    if (element >= static_cast<int>(a.size())) return {};
    const auto& col = a[element];
    return row < static_cast<int>(col.size()) ? col[row] : vb::Variant();
}

QString Trimmed(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? QString() : v.ToString().trimmed(); }

bool AllDigits(const QString& s)
{
    // An empty text is not a number, so MgtCodeFromEarTag falls back to its plain code when it
    // collected no digits.
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// A numeric electronic identifier as a whole number, leading zeros dropped.
QString WholeNumber(const QString& s)
{
    double d = 0;
    // A text that does not parse comes back as it was. A parsed one goes through a double, which
    // holds whole numbers exactly up to 2^53 (about 9.0E15), so fifteen digits survive; 000123 and
    // 123 both give 123.
    if (!vb::TryParseNumber(s.trimmed(), d)) return s;
    return QString::number(static_cast<qlonglong>(std::llround(d)));
}

// The tags on file while a KnownEarTags lives (for its data set only), each
// as the hash of a key that tags the look-up finds equal share: trailing
// blanks dropped, case folded.  A tag whose key's hash is not among them is
// on no animal; one whose hash is (the tag's own, or another's sharing its
// hash) is looked up.
struct EarTagMemory {
    // Held for comparison with the open data set, not owned.
    const jet::Database* db = nullptr;
    // False until the first exact look-up has filled the keys.
    bool read = false;
    bool usable = true;   // false once a tag was made that the memory cannot tell
    QSet<quint64> keys;
};
// The number of living KnownEarTags, so that holders can nest; at 0 the memory is out of use.
int g_tagDepth = 0;
EarTagMemory g_tags;

// The hash of the key (FNV-1a over its UTF-16 units), worked out as the key
// is folded: letters of the basic alphabet fold to their small letters; a
// tag with any other character takes the full folding first.
quint64 TagKey(const QString& tag)
{
    // Blanks at the end are dropped, while those at the front or inside stay part of the key.
    qsizetype n = tag.size();
    while (n > 0 && tag.at(n - 1) == QLatin1Char(' ')) --n;
    auto hashOf = [](const QChar* from, qsizetype count, bool fold) {
        quint64 h = 14695981039346656037ull;
        for (qsizetype i = 0; i < count; ++i) {
            char16_t c = from[i].unicode();
            // Folding inside the loop needs no second text: "UK12" and "uk12 " come to the same
            // key.
            if (fold && c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
            // The product wraps modulo 2^64, which is defined for unsigned numbers and belongs to
            // the hash.
            h = (h ^ c) * 1099511628211ull;
        }
        return h;
    };
    const QChar* from = tag.constData();
    for (qsizetype i = 0; i < n; ++i)
        if (from[i].unicode() >= 0x80) {
            const QString folded = tag.left(n).toCaseFolded();
            return hashOf(folded.constData(), folded.size(), false);
        }
    return hashOf(from, n, true);
}

EarTagMemory& Tags()
{
    // Tags read from one data set say nothing about another, so a change of data set empties the
    // memory and marks it unread.
    if (g_tags.db != xavora::g_dbDataSet.get()) {
        g_tags = EarTagMemory();
        g_tags.db = xavora::g_dbDataSet.get();
    }
    return g_tags;
}

// True when no animal on file carries the tag (KnownEarTags living).
bool KnownAbsent(const QString& tag)
{
    // False means "not known" and sends the caller to the normal search, so it is the right answer
    // whenever the memory is off or cannot be relied on.
    if (g_tagDepth == 0) return false;
    EarTagMemory& m = Tags();
    if (!m.usable) return false;
    if (!m.read) {
        jet::RecordsetPtr rs = Db().OpenRecordset(QStringLiteral("SELECT LSEarTag FROM Livestock"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            // Animals without a tag add no key.
            const vb::Variant v = rs->Fields(0L).Value();
            if (!v.IsNull() && !v.IsEmpty()) m.keys.insert(TagKey(v.ToString()));
        }
        rs->Close();
        m.read = true;
    }
    return !m.keys.contains(TagKey(tag));
}

} // namespace

namespace Temp_Shared_Stuff {

KnownEarTags::KnownEarTags()
{
    // A nested holder finds a depth above 0 and goes on with the tags already read.
    if (g_tagDepth++ == 0) g_tags = EarTagMemory();
}

KnownEarTags::~KnownEarTags()
{
    // The set is dropped with the last holder, so tags changed afterwards cannot meet an outdated
    // memory.
    if (--g_tagDepth == 0) g_tags = EarTagMemory();
}

// Keeps the set complete after it was read: a tag made later and not noted here would be reported
// absent.
void NoteNewEarTag(const vb::Variant& vntTag)
{
    if (g_tagDepth == 0) return;
    EarTagMemory& m = Tags();
    if (!m.read) return;   // the first look-up reads it with the others
    // Only a text goes into the field as it stands.
    if (vntTag.IsString())
        m.keys.insert(TagKey(vntTag.StringRef()));
    else
        m.usable = false;
}

// The file is searched first, the unsaved rows after it and only if it has no match. One match
// gets its status here. Several also answer true but with no status set, so a caller looks at
// lngMatches before it uses the animal.
bool FindAnimalByEarTag(const QString& strEarTag, AnimalMatch& m, bool blnExact, bool blnIndividualOnly,
                        const QString& strLSType, std::int32_t lngSkipRow, const UnsavedAnimals* vntUnsaved)
{
    const QString tag = strEarTag.trimmed();
    jet::RecordsetPtr rs;
    long count = 0;
    // Hashes stand for whole tags, so a search for part of a tag cannot use them.
    if (blnExact && KnownAbsent(tag)) {
        m.lngMatches = 0;   // as a search that finds none
    } else {
        // An inexact search for 123 uses the pattern *123* and finds it anywhere in a tag.
        const QString condition = blnExact ? QStringLiteral("Livestock.LSEarTag = ") + SqlQuote(tag)
                                           : QStringLiteral("Livestock.LSEarTag LIKE ")
                                                 + SqlQuote(QStringLiteral("*") + LikeLiteral(tag) + QStringLiteral("*"));
        count = RunLookup(AnimalQuery(condition, blnIndividualOnly), m, rs);
    }
    if (count == 1) {
        const QString ind = vb::NzStr(rs->Fields(QStringLiteral("LSDeleteInd")).Value());
        // RunLookup left rs on the animal's row. A set indicator spares working the status out; N
        // counts as not set.
        if (!ind.isEmpty() && ind != QLatin1String("N")) {
            m.strStatus = ind == QLatin1String("D") ? QStringLiteral("E") : ind;
        } else {
            const IndividualAnimalStatusModule::StatusItems st =
                IndividualAnimalStatusModule::GetAnimalStatus(m.lngLSIDNo, vb::Date());
            m.strStatus = st.strStatus;
            m.blnNoEarTag = st.blnNoEarTag;
        }
        return true;
    }
    if (count > 1) return true;
    if (!vntUnsaved) return false;

    const UnsavedAnimals& a = *vntUnsaved;
    int rows = 0;
    // Rows start at 1, so a column of size n reaches row n - 1: sizes 4 and 6 give rows 1 to 5.
    for (const auto& col : a) rows = std::max(rows, static_cast<int>(col.size()) - 1);
    for (int row = 1; row <= rows; ++row) {
        // The caller's own row would match its own tag. The default 0 skips nothing, as rows start
        // at 1.
        if (row == lngSkipRow) continue;
        // Within a row the animal's own tag comes before the dam's and the sire's, and the first
        // row with a hit ends the search. lngMatches stays 0 for such a hit; the status tells
        // where it came from.
        if (Trimmed(Cell(a, 3, row)) == tag) {
            m.strStatus = QStringLiteral("UM");
            m.strLSIDType = Trimmed(Cell(a, 1, row));
            // The sex code is looked up under the species letter of strLSType; a pair not in the
            // table gives an empty sex.
            jet::RecordsetPtr rsSex = Db().OpenRecordset(
                QStringLiteral("SELECT SexReal FROM Sex WHERE SexAT = %1 AND Sex = %2")
                    .arg(SqlQuote(strLSType.left(1)), SqlQuote(Trimmed(Cell(a, 14, row)))),
                jet::dbOpenSnapshot);
            m.strRealSex = rsSex->EOF_() ? QString() : vb::NzStr(rsSex->Fields(0L).Value());
            return true;
        }
        // A tag given as the dam's settles the sex without a query; the stock type is that of the
        // row naming her.
        if (Trimmed(Cell(a, 23, row)) == tag) {
            m.strStatus = QStringLiteral("UD");
            m.strRealSex = QStringLiteral("F");
            m.strLSIDType = Trimmed(Cell(a, 1, row));
            return true;
        }
        if (Trimmed(Cell(a, 25, row)) == tag) {
            m.strStatus = QStringLiteral("US");
            m.strRealSex = QStringLiteral("M");
            m.strLSIDType = Trimmed(Cell(a, 1, row));
            return true;
        }
    }
    return false;
}

bool GetLSIDNoDetail(std::int32_t lngLSIDNo, bool blnQuiet, QString& strEarTag, QString* strStatus,
                     std::vector<vb::Variant>* vntRow, vb::DictionaryPtr* dicFields)
{
    std::vector<vb::Variant> row;
    vb::DictionaryPtr dic;
    // The outputs are written after a successful load, so a false answer leaves them as they were.
    if (!Data_Handling::LoadLSIDtoArray(lngLSIDNo, row, &dic, blnQuiet)) return false;
    strEarTag = vb::NzStr(row[3]);
    if (strStatus) {
        const QString ind = vb::NzStr(row[8]);
        if (!ind.isEmpty())
            *strStatus = ind == QLatin1String("D") ? QStringLiteral("E") : ind;
        else
            *strStatus = IndividualAnimalStatusModule::GetAnimalStatus(lngLSIDNo, vb::Date()).strStatus;
    }
    // Moved out last, because the tag and the indicator above are read from it.
    if (vntRow) *vntRow = std::move(row);
    if (dicFields) *dicFields = dic;
    return true;
}

} // namespace Temp_Shared_Stuff

namespace Animal_Functions {

// True for several matches as well as one; lngMatches tells them apart. RunLookup has copied what
// is needed before rs goes.
bool FindAnimalByMgtCode(const QString& strMgtCode, Temp_Shared_Stuff::AnimalMatch& m, bool blnExact,
                         bool blnIndividualOnly)
{
    const QString condition =
        blnExact ? QStringLiteral("Livestock.LSMgtCode = ") + SqlQuote(strMgtCode)
                 : QStringLiteral("Livestock.LSMgtCode LIKE ") + SqlQuote(QStringLiteral("*") + strMgtCode + QStringLiteral("*"));
    jet::RecordsetPtr rs;
    return RunLookup(AnimalQuery(condition, blnIndividualOnly), m, rs) > 0;
}

std::int32_t GetLSIDNoByEarTag(const QString& strEarTag, bool blnIgnoreSpaces)
{
    const QString tag = strEarTag.trimmed();
    jet::RecordsetPtr rs = Db().OpenRecordset(
        QStringLiteral("SELECT LSIDNo FROM Livestock WHERE Trim(LSEarTag) = %1").arg(SqlQuote(tag)), jet::dbOpenSnapshot);
    // An equal trimmed tag wins before blanks inside the tag are considered.
    if (!rs->EOF_()) return vb::NzLng(rs->Fields(0L).Value());
    if (!blnIgnoreSpaces || tag.isEmpty()) return 0;
    const int blank = tag.indexOf(QLatin1Char(' '));
    // The part before the first blank narrows the rows in the query, and the loop compares what is
    // left without blanks. For "UK 12 345" the pattern is *UK* and the text compared is UK12345.
    const QString piece = blank < 0 ? tag : tag.left(blank);
    QString wanted = tag;
    wanted.remove(QLatin1Char(' '));
    rs = Db().OpenRecordset(QStringLiteral("SELECT LSIDNo, LSEarTag FROM Livestock WHERE Trim(LSEarTag) LIKE %1")
                                .arg(SqlQuote(QStringLiteral("*") + LikeLiteral(piece) + QStringLiteral("*"))),
                            jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        QString stored = vb::NzStr(rs->Fields(QStringLiteral("LSEarTag")).Value());
        stored.remove(QLatin1Char(' '));
        if (stored == wanted) return vb::NzLng(rs->Fields(QStringLiteral("LSIDNo")).Value());
    }
    return 0;
}

bool GetLSIDNoByEID(const QString& strEID, std::int32_t lngExcludeLSIDNo, std::int32_t& lngLSIDNo)
{
    if (strEID.isEmpty()) return false;
    QString sql = QStringLiteral("SELECT LSIDNo, LSEID FROM Livestock WHERE Left(LSIDType, 1) <> 'F'");
    if (lngExcludeLSIDNo != 0) sql += QStringLiteral(" AND LSIDNo <> %1").arg(lngExcludeLSIDNo);
    // A text identifier is compared in the query. A number may be stored in another form, such as
    // 0826 for 826, so those rows are read and compared one by one.
    const bool numeric = vb::IsNumeric(vb::Variant(strEID));
    if (!numeric) sql += QStringLiteral(" AND LSEID = ") + SqlQuote(strEID);
    sql += QStringLiteral(" ORDER BY LSIDNo");
    jet::RecordsetPtr rs = Db().OpenRecordset(sql, jet::dbOpenSnapshot);
    const QString wanted = numeric ? WholeNumber(strEID) : strEID;
    for (; !rs->EOF_(); rs->MoveNext()) {
        if (numeric) {
            const QString stored = vb::NzStr(rs->Fields(QStringLiteral("LSEID")).Value());
            // Stored identifiers that are blank or not numeric are passed over before the numbers
            // are compared. Rows come by LSIDNo, so the lowest number wins.
            if (stored.trimmed().isEmpty() || !vb::IsNumeric(vb::Variant(stored)) || WholeNumber(stored) != wanted)
                continue;
        }
        lngLSIDNo = vb::NzLng(rs->Fields(QStringLiteral("LSIDNo")).Value());
        return true;
    }
    return false;
}

QString MgtCodeFromEarTag(const QString& strEarTag)
{
    const QString country = xavora::g->g_strHomeCountry;
    if (!(strEarTag.size() > 9 && country == QLatin1String("I"))) {
        const QString t = strEarTag.trimmed();
        if (strEarTag.size() < 10 || country == QLatin1String("O")) return QStringLiteral("YS");
        // A fifth digit from the end other than 0 gives the long form: a tag ending in 12345 gives
        // Y12345, one ending in 00123 gives YS0123.
        if (t.size() >= 5 && t.at(t.size() - 5) != QLatin1Char('0')) return QStringLiteral("Y") + t.right(5);
        return QStringLiteral("YS") + t.right(4);
    }
    const QString t = strEarTag.trimmed();
    QString number;
    // A blank in the last place but one means a single closing character follows the number, so
    // the digits before that blank are taken: "IE 1234 0567 A" gives 0567.
    if (t.size() >= 2 && t.at(t.size() - 2) == QLatin1Char(' ')) {
        int i = t.size() - 3;
        while (i >= 0 && t.at(i).isDigit()) --i;
        number = t.mid(i + 1, t.size() - 3 - i);
    } else if (!t.isEmpty() && t.back().isDigit()) {
        int i = t.size() - 1;
        while (i >= 0 && t.at(i).isDigit()) --i;
        number = t.mid(i + 1);
    } else {
        return QStringLiteral("YS");
    }
    if (!AllDigits(number)) return QStringLiteral("YS");
    if (number.size() > 4) {
        // Leading zeros go before the length is judged: 00123 becomes 123 and gives YS0123, while
        // 1234567 gives Y34567.
        const QString whole = QString::number(number.toULongLong());
        if (whole.size() > 4) return QStringLiteral("Y") + whole.right(5);
        return QStringLiteral("YS") + whole.rightJustified(4, QLatin1Char('0'));
    }
    return QStringLiteral("YS") + number;
}

QString GetTagBucketEID(const QString& strEarTag, bool blnRemove)
{
    // The table is optional; without it there is no identifier to give.
    if (!xavora::DAO_ADO->TempTableExists(QStringLiteral("TagBucket"))) return QString();
    jet::RecordsetPtr rs = Db().OpenRecordset(
        QStringLiteral("SELECT * FROM TagBucket WHERE TBEarTag = %1").arg(SqlQuote(strEarTag)), jet::dbOpenDynaset);
    if (rs->EOF_()) return QString();
    // The record count of a dynaset covers the rows visited so far, so the last row is visited
    // before it is tested.
    rs->MoveLast();
    // Two entries for one tag do not say which is meant, so none is given or removed.
    if (rs->RecordCount() != 1) return QString();
    rs->MoveFirst();
    const QString eid = vb::NzStr(rs->Fields(QStringLiteral("TBEID")).Value());
    if (blnRemove) rs->Delete();
    return eid;
}

void SetLSIDNoInTagList(std::int32_t lngLSIDNo, const jet::RecordsetPtr& rsList)
{
    const QString tag = vb::NzStr(xavora::pf->GetLSField(lngLSIDNo, QStringLiteral("LSEarTag")));
    // The list holds its tags at a fixed width, so AB12 is compared with 26 blanks after it and a
    // longer tag is cut at 30.
    const QString padded = tag.left(30).leftJustified(30, QLatin1Char(' '));
    if (!rsList || (rsList->EOF_() && rsList->BOF_())) return;
    rsList->MoveFirst();
    for (; !rsList->EOF_(); rsList->MoveNext()) {
        if (vb::NzStr(rsList->Fields(QStringLiteral("LSEarTag")).Value()) != padded) continue;
        // The first row with the tag ends the search either way; a number already there is not
        // replaced.
        if (vb::NzLng(rsList->Fields(QStringLiteral("LSIDNo")).Value()) == 0) {
            rsList->Edit();
            rsList->Fields(QStringLiteral("LSIDNo")).SetValue(lngLSIDNo);
            rsList->Update();
        }
        return;
    }
}

} // namespace Animal_Functions
