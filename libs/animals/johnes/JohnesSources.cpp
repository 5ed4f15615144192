// The sources of a Johne's report: the report sample date and the sample
// lines grouped by management code (milk-quality manager flavour), the pseudo
// animals of programme type "N", and the animals, calvings, dryings-off,
// movements, results and herd test dates, each read once in animal-number
// order.
#include "libs/animals/johnes/JohnesReport.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/EarTagSortSql.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"

#include <algorithm>

namespace johnes {

namespace {

QString text(jet::Recordset& rs, const char* name) { return vb::NzStr(rs(QString::fromLatin1(name))); }

// A missing date becomes the default date, which callers such as FixSampleDate then test with
// IsZero. CDate is therefore never called on Null or Empty.
vb::Date dateOf(jet::Recordset& rs, const char* name)
{
    const vb::Variant v = rs(QString::fromLatin1(name));
    return v.IsNull() || v.IsEmpty() ? vb::Date() : vb::CDate(v);
}

// A missing or non-numeric number reads as 0, so afterwards a row with no animal number looks the
// same as one numbered 0. OrderKey keeps the two apart where the order matters.
std::int32_t longOf(jet::Recordset& rs, const char* name)
{
    const vb::Variant v = rs(QString::fromLatin1(name));
    return vb::IsNumeric(v) ? vb::CLng(v) : 0;
}

QString text(const jet::Field& f) { return vb::NzStr(f.Value()); }

// The overloads that take a Field serve the long loops: the field is looked up once before the
// loop and its Value is read again on each row.
vb::Date dateOf(const jet::Field& f)
{
    const vb::Variant v = f.Value();
    return v.IsNull() || v.IsEmpty() ? vb::Date() : vb::CDate(v);
}

std::int32_t longOf(const jet::Field& f)
{
    const vb::Variant v = f.Value();
    return vb::IsNumeric(v) ? vb::CLng(v) : 0;
}

// Where a row read unordered goes in the engine's order of an animal number
// and a date: no value first, then numbers, then texts, each among their
// own kind.
struct OrderKey {
    // Kinds are 0 for no value, 1 for a number or date and 2 for text. Their numeric order is the
    // sort order between kinds.
    int lsidKind = 0, dateKind = 0;
    std::int32_t lsid = 0;
    double dateNumber = 0.0;
    QString dateText;

    // Works on the raw column values, before longOf and dateOf turn missing ones into 0 or the
    // zero date. A row with no date can so still be told from one with a real date, and a text
    // date keeps its text.
    OrderKey(const vb::Variant& id, const vb::Variant& date)
    {
        const auto kindOf = [](const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? 0 : v.IsString() ? 2 : 1; };
        lsidKind = kindOf(id);
        // Text that is not a number leaves 0 here, so all such numbers rank alike and the date
        // decides between them.
        if (lsidKind) lsid = vb::IsNumeric(id) ? vb::CLng(id) : 0;
        dateKind = kindOf(date);
        if (dateKind == 1) dateNumber = vb::CDbl(date);
        else if (dateKind == 2) dateText = date.StringRef();
    }
    // -1, 0 or 1 as this key comes before, with or after the other.
    int Compare(const OrderKey& o) const
    {
        // The animal number is settled before the date is looked at. Kinds are compared before
        // values, so the date members are only compared when both keys filled the same one.
        // Example: animal 7 with no date comes before animal 7 with a date, and both come before
        // animal 8.
        if (lsidKind != o.lsidKind) return lsidKind < o.lsidKind ? -1 : 1;
        if (lsid != o.lsid) return lsid < o.lsid ? -1 : 1;
        if (dateKind != o.dateKind) return dateKind < o.dateKind ? -1 : 1;
        if (dateKind == 1 && dateNumber != o.dateNumber) return dateNumber < o.dateNumber ? -1 : 1;
        if (dateKind == 2 && dateText != o.dateText) return dateText < o.dateText ? -1 : 1;
        return 0;
    }
};

// Case and outer spaces do not matter, so " Blank " counts as a blank line. An empty line number
// does not.
bool isBlankLine(const QString& line) { return line.trimmed().toUpper() == QLatin1String("BLANK"); }

} // namespace

// Sets dtmReportSampleDate from the to-date when that can be read, dropping any time of day;
// p.dateFrom and p.dateTo then stay as given. Otherwise the newest date in XMilkAn is used and
// written back into the period texts.
void Report::FixSampleDate()
{
    vb::Date d;
    if (DateText(p.dateTo, d)) {
        dtmReportSampleDate = vb::DateOnly(d);
        return;
    }
    jet::RecordsetPtr last =
        g.DBDll->OpenRecordset(QStringLiteral("SELECT Max(XMADate) AS LastJohnesTest FROM XMilkAn"), jet::dbOpenSnapshot);
    if (!last->EOF_()) dtmReportSampleDate = dateOf(*last, "LastJohnesTest");
    last->Close();
    // Max over an empty table still gives one row, holding Null, so the date is zero here and the
    // period texts are left alone.
    if (IsZero(dtmReportSampleDate)) return;
    const QString shortText = vb::CStr(vb::Variant(dtmReportSampleDate));
    // Only texts that were filled are replaced. An empty one stays empty and so goes on meaning
    // that no limit was given.
    if (!p.dateTo.isEmpty()) p.dateTo = shortText;
    if (!p.dateFrom.isEmpty()) p.dateFrom = shortText;
}

// Fills mgtCodes in sort-key order, one entry for each key, with mgtCodeIndex giving its position.
// The number in an entry has two meanings: with progN it is the pseudo animal number, otherwise
// the count of sample rows. Example: rows with keys A, A, B give A=1 and B=2 with progN, but A=2
// and B=1 without it.
void Report::GroupLineNumbers()
{
    mgtCodes.clear();
    mgtCodeIndex.clear();
    QString sql = progN ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    sql += QStringLiteral("   XMilkAn.XMALineNo,    XMgtCode.MgtCodeSort FROM    XMilkAn    LEFT JOIN       ")
           + pf.JohnesANCDBMgtCodeSortSelectQuery(QStringLiteral("XMilkAn AS XMA"), QStringLiteral("XMA.XMALineNo"))
           + QStringLiteral(" AS XMgtCode ON XMilkAn.XMALineNo = XMgtCode.JACode ");
    // With progN the line numbers of all dates are taken, since a pseudo animal stands for a line
    // number over its whole test history. The counts without progN are for the report sample date
    // alone.
    if (!progN) sql += QStringLiteral("WHERE    XMADate = ") + ulvshared::SqlDate(dtmReportSampleDate) + QStringLiteral(" ");
    sql += QStringLiteral("ORDER BY    XMgtCode.MgtCodeSort");
    jet::RecordsetPtr rows = g.DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    std::int32_t sequence = 1;
    for (; !rows->EOF_(); rows->MoveNext()) {
        const QString line = text(*rows, "XMALineNo");
        if (isBlankLine(line)) continue;
        // Upper case makes keys that differ only in case fall together. Lines for which the left
        // join finds no sort key all share one key and so form a single group.
        const QString key = text(*rows, "MgtCodeSort").toUpper();
        auto found = mgtCodeIndex.constFind(key);
        if (found == mgtCodeIndex.constEnd()) {
            // The size before the push is the position the new entry will get, so the index has to
            // be filled first.
            mgtCodeIndex.insert(key, mgtCodes.size());
            mgtCodes.push_back({key, {progN ? sequence : 1, QStringList{line}}});
            ++sequence;
        } else {
            auto& item = mgtCodes[*found].second;
            // The count goes up for each further sample row of the key, also when its line number
            // is already in the list.
            if (!progN) ++item.first;
            if (!item.second.join(QLatin1Char(',')).contains(line)) item.second << line;
        }
    }
    rows->Close();
}

// Needs mgtCodes as GroupLineNumbers fills it with progN, because the entry's number becomes the
// animal number. It fills animals, usages and moves itself; OpenSources skips reading these from
// the data set when progN is set.
void Report::BuildPseudoAnimals()
{
    if (p.mode == CAniHandling::JR_FULL_TEST_DETAILS || p.mode == CAniHandling::JR_RECORDING_EXCEPTIONS) {
        notAtLastTestSet = true;
        notAtLastTest.clear();
        const QString when = ulvshared::SqlDate(dtmReportSampleDate);
        jet::RecordsetPtr before = g.DBDll->OpenRecordset(
            QStringLiteral("SELECT DISTINCT XMALineNo FROM XMilkAn WHERE XMADate <> ") + when, jet::dbOpenSnapshot);
        for (; !before->EOF_(); before->MoveNext()) {
            const QString line = text(*before, "XMALineNo");
            if (!isBlankLine(line) && !notAtLastTest.contains(line)) notAtLastTest.insert(line, 0);
        }
        before->Close();
        // DISTINCT matters here: a second row for the same line number would find the entry just
        // removed and put it back.
        jet::RecordsetPtr on = g.DBDll->OpenRecordset(
            QStringLiteral("SELECT DISTINCT XMALineNo FROM XMilkAn WHERE XMADate = ") + when, jet::dbOpenSnapshot);
        for (; !on->EOF_(); on->MoveNext()) {
            const QString line = text(*on, "XMALineNo");
            if (isBlankLine(line)) continue;
            if (notAtLastTest.contains(line)) notAtLastTest.remove(line);
            else notAtLastTest.insert(line, 0);
        }
        on->Close();
    }
    // The same condition as in OpenSources, which does not reach its own assignment when progN is
    // set.
    movesOpen = p.onFarmAtDateTo || p.mode == CAniHandling::JR_RECORDING_EXCEPTIONS;
    for (const auto& [key, item] : mgtCodes) {
        const std::int32_t n = item.first;
        const QString first = item.second.value(0);
        // The first line number of the group decides for the whole group. A bulk group gets an M
        // type and neither use nor movement.
        const bool bulk = first.startsWith(QLatin1String("BULK"));
        AnimalRow a;
        a.lsid = n;
        a.mgtCode = first;
        a.mgtCodeSort = key;
        // The made-up dates keep a believable order: born and moved in 1985, then the "B" use in
        // 1990, so the group has a history before later tests.
        a.dob = vb::DateSerial(1985, 1, 1);
        a.idType = bulk ? QStringLiteral("M1") : QStringLiteral("B1");
        a.sexReal = QStringLiteral("F");
        animals.push_back(a);
        if (!bulk) {
            usages.push_back({n, vb::DateSerial(1990, 1, 1), QStringLiteral("B")});
            if (movesOpen) moves.push_back({n, vb::DateSerial(1985, 1, 1), QStringLiteral("B")});
        }
    }
    // The later steps move one cursor through each source, so ascending animal numbers are a rule
    // for every one of these lists.
    std::stable_sort(animals.begin(), animals.end(), [](const AnimalRow& a, const AnimalRow& b) { return a.lsid < b.lsid; });
}

// Builds the select that fills animals. It has three forms: one animal by number, the herd
// filtered by type, and the herd limited to a stored query, which in the herd-wide modes is joined
// by a second select for the M types.
QString Report::AnimalSql() const
{
    const bool mLike = p.mode == CAniHandling::JR_HERD_SUMMARY_GRAPHICAL || p.mode == CAniHandling::JR_RESULTS_BY
                       || p.mode == CAniHandling::JR_XMILKAN_UPDATE || p.mode == CAniHandling::JR_HERD_SUMMARY;
    // The ear-tag key is worked out on the animal's own row, and the
    // management-code key joined from the data set's own query on its own;
    // a Northern Ireland herd's key reads the tags' herd and animal numbers,
    // worked out in steps by the ear-tag join, which brings both keys.
    const bool keyByTagParts = g.g_strHomeCountry == QStringLiteral("I");
    const QString earTagSort = keyByTagParts ? QStringLiteral("LSET.EarTagSort")
                                             : ulvshared::EarTagSortKeySql(QStringLiteral("Livestock.LSEarTag"));
    const QString columns = QStringLiteral("   Livestock.LSIDNo,    Livestock.LSEarTag,    ") + earTagSort
                            + QStringLiteral(" AS EarTagSort,    Livestock.LSMgtCode,    LSET.XMgtCodeSort,    "
                                             "Livestock.LSDOB,    Livestock.LSIDType, ");
    const QString etJoin =
        keyByTagParts
            ? pf.EarTagSortJoin(QStringLiteral("Livestock"), QString(), false, QStringLiteral("LSET"), p.lsid, false, true)
            : QStringLiteral("LEFT JOIN (SELECT MgtCodeSort.LSIDNo AS XLSIDNo, MgtCodeSort.MgtCodeSort AS XMgtCodeSort "
                             "FROM MgtCodeSort ")
                  + (p.lsid >= 1 ? QStringLiteral("WHERE MgtCodeSort.LSIDNo = ") + QString::number(p.lsid) : QString())
                  + QStringLiteral(") AS LSET ON Livestock.LSIDNo = LSET.XLSIDNo ");
    // Access SQL wants nested brackets around a chain of joins. The three opened here close after
    // the sort-key join, the StockTypes join and the Sex join, so adding or dropping a join means
    // changing this count too.
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral("   Sex.SexReal FROM (((");
    if (!p.aniQuery.isEmpty()) {
        // The query name goes into the SQL as it stands, not as a quoted value, so it is checked
        // before it is used. The query must offer a column XLSIDNo. Its numbers that have no
        // Livestock row fall out again, as the conditions below do not hold on Null.
        ulvshared::RequireSafeFieldName(p.aniQuery, QStringLiteral("CAniHandling.GetJohnesData"));
        sql += QStringLiteral("  (") + p.aniQuery
               + QStringLiteral(" AS TQ    LEFT JOIN       Livestock ON TQ.XLSIDNo = Livestock.LSIDNo) ");
    } else {
        sql += QStringLiteral("   Livestock ");
    }
    // Sex codes are looked up together with the first letter of the animal type, so the same code
    // can have a different SexReal for each type letter.
    sql += etJoin + QStringLiteral(")    LEFT JOIN       StockTypes ON Livestock.LSIDType = StockTypes.STType)    "
                                   "LEFT JOIN       Sex ON (Livestock.LSSex = Sex.Sex AND Left$(Livestock.LSIDType, 1) "
                                   "= Sex.SexAT)) WHERE ");
    // An animal asked for by number is read whatever its type, its STBNoFlag or its delete mark;
    // those conditions apply to the herd forms only.
    if (p.lsid >= 1) {
        sql += QStringLiteral("   Livestock.LSIDNo = ") + QString::number(p.lsid) + QStringLiteral(" ");
    } else {
        QString typeTest;
        // One letter takes each type that begins with it, a longer text just that type, and no
        // text all B types. Example: "B" becomes LIKE 'B*', while "B1" becomes = 'B1'.
        if (p.enterprise.size() == 1)
            typeTest = QStringLiteral("   Livestock.LSIDType LIKE '") + ulvshared::SqlEscape(p.enterprise)
                       + QStringLiteral("*' ");
        else if (!p.enterprise.isEmpty())
            typeTest = QStringLiteral("   Livestock.LSIDType = ") + ulvshared::SqlQuote(p.enterprise)
                       + QStringLiteral(" ");
        else
            typeTest = QStringLiteral("   Livestock.LSIDType LIKE 'B*' ");
        sql += QStringLiteral("(   StockTypes.STBNoFlag = False AND ") + typeTest
               + QStringLiteral("AND    Livestock.LSDeleteInd <> 'R' ) ");
        // This stands outside the bracket closed above, so M types are let in without the
        // StockTypes and delete-mark conditions.
        if (mLike) sql += QStringLiteral("OR    Livestock.LSIDType LIKE 'M*' ");
    }
    // A stored query limits the first select to its own animals, so M types that are not among
    // them have to come from a second select. That one does not join Sex and gives 'F' as a
    // constant instead.
    const bool second = !p.aniQuery.isEmpty() && p.lsid == 0 && mLike;
    if (second) {
        sql += QStringLiteral("UNION ALL (SELECT ") + columns + QStringLiteral("   'F' AS SexReal FROM    Livestock ")
               + etJoin + QStringLiteral(" WHERE    Livestock.LSIDType LIKE 'M*') ");
        // The order of a union goes by the name of the output column, so the table prefix used in
        // the other form is left off.
        sql += QStringLiteral("ORDER BY    LSIDNo");
    } else {
        sql += QStringLiteral("ORDER BY    Livestock.LSIDNo");
    }
    return sql;
}

// The calvings and dryings-off of the animals read, by animal, date and
// item kind: the items of those kinds are looked up first, so that their
// uses are found through the item index instead of by joining every use on
// file to its item, and the uses are put in order here.
void Report::ReadCalvingsAndDryingsOff(const QString& one)
{
    jet::Database& db = *g.DBDll;
    QHash<std::int32_t, QString> kinds;
    {
        // The pattern has one bracket and no star, so it matches a DSFixed of exactly one letter,
        // B or D.
        jet::RecordsetPtr items = db.OpenRecordset(
            QStringLiteral("SELECT DSIDNo, DSFixed FROM Deadstock WHERE DSFixed LIKE '[BD]'"), jet::dbOpenSnapshot);
        for (; !items->EOF_(); items->MoveNext()) {
            const vb::Variant id = items->Fields(0L).Value();
            if (!vb::IsNumeric(id)) continue;
            kinds.insert(vb::CLng(id), text(items->Fields(1L)));
        }
        items->Close();
    }
    // With no such items the list below would be an empty IN (), which is not valid SQL. Leaving
    // here simply means that there are no uses.
    if (kinds.isEmpty()) return;
    QStringList numbers;
    for (auto it = kinds.constBegin(); it != kinds.constEnd(); ++it) numbers << QString::number(it.key());
    QString sql = QStringLiteral("SELECT UseLSID, UseDate, UseDSID FROM Usage WHERE UseDSID IN (")
                  + numbers.join(QStringLiteral(", ")) + QStringLiteral(") ");
    // An empty text stands for all animals; otherwise it holds the one number with a trailing
    // space, ready to be added to the SQL.
    if (!one.isEmpty()) sql += QStringLiteral("AND UseLSID = ") + one;
    std::vector<std::pair<OrderKey, UsageRow>> read;
    jet::RecordsetPtr rows = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    {
        const jet::Field& lsidUse = rows->Fields(0L);
        const jet::Field& date = rows->Fields(1L);
        const jet::Field& item = rows->Fields(2L);
        // The IN condition lets through only rows whose item is in kinds, so the lookup finds its
        // letter and CLng never meets a Null. The key is built from the raw values, next to the
        // converted row.
        for (; !rows->EOF_(); rows->MoveNext())
            read.emplace_back(OrderKey(lsidUse.Value(), date.Value()),
                              UsageRow{longOf(lsidUse), dateOf(date), kinds.value(vb::CLng(item.Value()))});
    }
    rows->Close();
    // On equal animal and date the letter decides, so a B use comes before a D use of the same
    // day. Case is ignored, as it is in the LIKE that chose the items.
    std::sort(read.begin(), read.end(), [](const auto& a, const auto& b) {
        if (const int c = a.first.Compare(b.first)) return c < 0;
        return a.second.fixed.compare(b.second.fixed, Qt::CaseInsensitive) < 0;
    });
    usages.reserve(usages.size() + read.size());
    for (auto& r : read) usages.push_back(std::move(r.second));
}

// The order of the steps matters. Sample lines come first because they can change p.dateTo, which
// limits the results and herd test dates read after them. With progN, mgtCodes and the pseudo
// animals must already be in place, since lines and results are linked to them here.
void Report::OpenSources()
{
    jet::Database& db = *g.DBDll;
    const int mode = p.mode;
    // Sample lines.
    if ((flavour && (mode == CAniHandling::JR_FULL_TEST_DETAILS || mode == CAniHandling::JR_RESULTS_BY))
        || mode == CAniHandling::JR_XMILKAN_UPDATE || mode == CAniHandling::JR_RECORDING_EXCEPTIONS) {
        vb::Date d;
        // A date already set by FixSampleDate is kept. If there is still none after this, the
        // query below has no date condition and brings lines of all dates.
        if (IsZero(dtmReportSampleDate) && DateText(p.dateTo, d)) dtmReportSampleDate = vb::DateOnly(d);
        QString sql = QStringLiteral("SELECT    XMilkAn.* FROM    XMilkAn WHERE    XMilkAn.XMASampleID <> '' ");
        if (!IsZero(dtmReportSampleDate))
            sql += QStringLiteral("AND    XMilkAn.XMADate = ") + ulvshared::SqlDate(dtmReportSampleDate)
                   + QStringLiteral(" ");
        sql += QStringLiteral("ORDER BY    XMilkAn.XMALSID,    XMilkAn.XMADate");
        jet::RecordsetPtr rows = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rows->EOF_(); rows->MoveNext()) {
            SampleRow line;
            line.xmaid = longOf(*rows, "XMAID");
            line.lsid = longOf(*rows, "XMALSID");
            line.date = dateOf(*rows, "XMADate");
            line.lineNo = text(*rows, "XMALineNo");
            line.sampleId = text(*rows, "XMASampleID");
            line.plateLoc = text(*rows, "XMAJAPlateLoc");
            line.plateId = (*rows)(QStringLiteral("XMAJAPlateID"));
            line.matchClass = longOf(*rows, "XMAMatchClass");
            // The stored animal number is replaced by that of the group holding the line number. A
            // line in no group, such as a blank one, keeps the number it was read with.
            if (progN) {
                // The links of programme type "N" live for the call only.
                for (const auto& [key, item] : mgtCodes)
                    if (item.second.contains(line.lineNo)) line.lsid = item.first;
            }
            lines.push_back(line);
        }
        rows->Close();
        linesOpen = true;
        // The new numbers upset the order the query gave, so the same order of animal and date is
        // made again. Lines equal in both keep the order they were read in.
        if (progN)
            std::stable_sort(lines.begin(), lines.end(), [](const SampleRow& a, const SampleRow& b) {
                return a.lsid != b.lsid ? a.lsid < b.lsid : a.date.serial < b.date.serial;
            });
        // With a sample date set, all lines carry that date, so the last one can stand for them.
        // The to-date then follows the samples, and mode 2 narrows its period to that single day.
        if (!lines.empty()) {
            p.dateTo = vb::CStr(vb::Variant(lines.back().date));
            if (mode == CAniHandling::JR_FULL_TEST_DETAILS) p.dateFrom = p.dateTo;
        }
    }
    // Read only now, because the sample lines may just have replaced the text.
    vb::Date dateTo;
    const bool haveDateTo = DateText(p.dateTo, dateTo);
    if (!progN) {
        jet::RecordsetPtr rows = db.OpenRecordset(AnimalSql(), jet::dbOpenSnapshot);
        const jet::Field& lsid = rows->Fields(QStringLiteral("LSIDNo"));
        const jet::Field& earTag = rows->Fields(QStringLiteral("LSEarTag"));
        const jet::Field& earTagSort = rows->Fields(QStringLiteral("EarTagSort"));
        const jet::Field& mgtCode = rows->Fields(QStringLiteral("LSMgtCode"));
        const jet::Field& mgtCodeSort = rows->Fields(QStringLiteral("XMgtCodeSort"));
        const jet::Field& dob = rows->Fields(QStringLiteral("LSDOB"));
        const jet::Field& idType = rows->Fields(QStringLiteral("LSIDType"));
        const jet::Field& sexReal = rows->Fields(QStringLiteral("SexReal"));
        for (; !rows->EOF_(); rows->MoveNext())
            animals.push_back({longOf(lsid), text(earTag), text(earTagSort), text(mgtCode), text(mgtCodeSort),
                               dateOf(dob), text(idType), text(sexReal)});
        rows->Close();
        const QString one = p.lsid >= 1 ? QString::number(p.lsid) + QStringLiteral(" ") : QString();
        ReadCalvingsAndDryingsOff(one);
        movesOpen = p.onFarmAtDateTo || mode == CAniHandling::JR_RECORDING_EXCEPTIONS;
        if (movesOpen) {
            // Read unordered and put in order here: by animal, date and the
            // place of the movement's kind in "BPYZ".
            QString sql = QStringLiteral("SELECT MoveLSID, MoveDate, Left$(MoveIDType, 1) AS MoveType, "
                                         "instr(1, 'BPYZ', Left$(MoveIDType, 1)) AS MoveRank FROM Movements "
                                         "WHERE MoveIDType LIKE '[BPYZ]*' ");
            if (!one.isEmpty()) sql += QStringLiteral("AND MoveLSID = ") + one;
            std::vector<std::pair<OrderKey, std::pair<double, MoveRow>>> read;
            rows = db.OpenRecordset(sql, jet::dbOpenSnapshot);
            const jet::Field& lsidMove = rows->Fields(0L);
            const jet::Field& date = rows->Fields(1L);
            const jet::Field& type = rows->Fields(2L);
            const jet::Field& rank = rows->Fields(3L);
            for (; !rows->EOF_(); rows->MoveNext())
                read.emplace_back(OrderKey(lsidMove.Value(), date.Value()),
                                  std::pair(vb::NzDbl(rank.Value()), MoveRow{longOf(lsidMove), dateOf(date), text(type)}));
            rows->Close();
            // The rank from instr is 1 for B, 2 for P, 3 for Y and 4 for Z. Example: a P and a B
            // movement of one animal on the same day come out as B, then P.
            std::sort(read.begin(), read.end(), [](const auto& a, const auto& b) {
                if (const int c = a.first.Compare(b.first)) return c < 0;
                return a.second.first < b.second.first;
            });
            moves.reserve(moves.size() + read.size());
            for (auto& r : read) moves.push_back(std::move(r.second.second));
        }
    }
    // Results: those of one date come in the order they were entered.
    const QString dateCondition = haveDateTo ? QStringLiteral("WHERE JohnesAn.JADate <= ") + ulvshared::SqlDate(dateTo)
                                                   + QStringLiteral(" ")
                                             : QString();
    // Results are limited by date but not by animal, so even a report for one cow holds the tests
    // of the others here, and a reader has to compare the animal number. Without a readable
    // to-date the whole table is read.
    jet::RecordsetPtr rows = db.OpenRecordset(QStringLiteral("SELECT    JohnesAn.* FROM    JohnesAn ") + dateCondition
                                                  + QStringLiteral("ORDER BY    JohnesAn.JALSID,    JohnesAn.JADate, "
                                                                   "JohnesAn.JAID"),
                                              jet::dbOpenSnapshot);
    // The column is looked for once, before the loop; where JohnesAn does not have it, lineNo
    // stays empty instead of the read failing.
    const bool hasLineNo = rows->Fields().Contains(QStringLiteral("JALineNo"));
    for (; !rows->EOF_(); rows->MoveNext()) {
        TestRow t;
        t.jaid = longOf(*rows, "JAID");
        t.lsid = longOf(*rows, "JALSID");
        t.date = dateOf(*rows, "JADate");
        // An empty value, result or threshold is no result: never a failure.
        const vb::Variant value = (*rows)(QStringLiteral("JAValue"));
        const vb::Variant result = (*rows)(QStringLiteral("JAResult"));
        const vb::Variant threshold = (*rows)(QStringLiteral("JAThresholdP"));
        // Only a missing result drops the row. A row with a result but no value is kept with the
        // value -1, and one with no threshold is kept with 0.
        if (!vb::IsNumeric(result)) continue;
        t.result = vb::CInt(result);
        t.value = vb::IsNumeric(value) ? vb::CSng(value) : -1.0f;
        t.threshold = vb::IsNumeric(threshold) ? vb::CSng(threshold) : 0.0f;
        if (hasLineNo) t.lineNo = text(*rows, "JALineNo");
        if (progN) {
            for (const auto& [key, item] : mgtCodes)
                if (item.second.contains(t.lineNo)) t.lsid = item.first;
        }
        tests.push_back(t);
    }
    rows->Close();
    // Linking to pseudo animals upsets the query's order, so it is made again with the same three
    // keys. JAID last keeps tests of one date in the order they were entered.
    if (progN)
        std::stable_sort(tests.begin(), tests.end(), [](const TestRow& a, const TestRow& b) {
            if (a.lsid != b.lsid) return a.lsid < b.lsid;
            if (a.date.serial != b.date.serial) return a.date.serial < b.date.serial;
            return a.jaid < b.jaid;
        });
    // Only the modes that work by herd test date need this list; in the others it stays empty. The
    // dates are ascending and without repeats, taken over all animals up to the to-date. A date is
    // listed even if its results were dropped above for having no number.
    if (mode == CAniHandling::JR_HERD_SUMMARY_GRAPHICAL || mode == CAniHandling::JR_RESULTS_BY
        || mode == CAniHandling::JR_HERD_SUMMARY || mode == CAniHandling::JR_RECORDING_EXCEPTIONS) {
        rows = db.OpenRecordset(QStringLiteral("SELECT DISTINCT    JohnesAn.JADate FROM    JohnesAn ") + dateCondition
                                    + QStringLiteral("ORDER BY    JohnesAn.JADate"),
                                jet::dbOpenSnapshot);
        for (; !rows->EOF_(); rows->MoveNext()) testDates.push_back(dateOf(*rows, "JADate"));
        rows->Close();
    }
}

} // namespace johnes
