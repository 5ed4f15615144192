// Helpers shared by the animal rules.
#include "app/animals/rules/AnimalRulesSupport.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <QHash>
#include <QStringList>

namespace animalrules {

namespace {

QString SupportText(const vb::Variant& v) { return (v.IsEmpty() || v.IsNull()) ? QString() : v.ToString(); }

// The answers a SteadyTables keeps (for its data set only), by the table and
// field names asked about.
struct SteadyAnswers {
    // Only compared, to notice that another data set has been opened; it is not owned or read
    // through.
    const jet::Database* db = nullptr;
    QHash<QString, bool> answers;
};
// Counts the SteadyTables alive, so nested ones share the answers and only the outermost clears
// them.
int g_steadyDepth = 0;
SteadyAnswers g_steady;

// Declared ahead because SteadyAnswer calls it; the body follows in the second unnamed namespace.
bool LookUpTableFields(const QString& table, const QStringList& fields);

// The answer for the fields, remembered while a SteadyTables lives: key is
// the table and field names asked about, names lists them for a look-up.
template <typename Names>
bool SteadyAnswer(const QString& table, const QString& key, const Names& names)
{
    // Answered without being remembered, so a data set opened later is asked afresh.
    if (!xavora::g_dbDataSet) return false;
    if (g_steadyDepth == 0) return LookUpTableFields(table, names());
    if (g_steady.db != xavora::g_dbDataSet.get()) {
        g_steady = SteadyAnswers();
        g_steady.db = xavora::g_dbDataSet.get();
    }
    auto it = g_steady.answers.constFind(key);
    // The names list is built only when the answer is not yet known. If the look-up raises,
    // nothing is stored and the next call asks again.
    if (it == g_steady.answers.constEnd()) it = g_steady.answers.insert(key, LookUpTableFields(table, names()));
    return *it;
}

} // namespace

SteadyTables::SteadyTables()
{
    if (g_steadyDepth++ == 0) g_steady = SteadyAnswers();
}

SteadyTables::~SteadyTables()
{
    if (--g_steadyDepth == 0) g_steady = SteadyAnswers();
}

bool TableHasFields(const QString& table, std::initializer_list<const char*> fields)
{
    QString key;
    key.reserve(table.size() + 16 * static_cast<qsizetype>(fields.size()));
    // Makes keys such as "Usage|UseID|UseType". The same fields in another order make a separate
    // entry with the same answer.
    key += table;
    for (const char* f : fields) {
        key += QLatin1Char('|');
        key += QLatin1StringView(f);
    }
    return SteadyAnswer(table, key, [&fields] {
        QStringList names;
        for (const char* f : fields) names << QString::fromLatin1(f);
        return names;
    });
}

// Builds its key in the same form as TableHasFields, so the two share their answers for a single
// field.
bool TableHasField(const QString& table, const QString& field)
{
    QString key;
    key.reserve(table.size() + 1 + field.size());
    key += table;
    key += QLatin1Char('|');
    key += field;
    return SteadyAnswer(table, key, [&field] { return QStringList{field}; });
}

namespace {

bool LookUpTableFields(const QString& table, const QStringList& fields)
{
    // One look-up by name (a missing table answers 3265), not a walk over every table.
    jet::TableDefPtr def;
    try {
        def = xavora::g_dbDataSet->TableDefs(table);
    } catch (const vb::Error& e) {
        // Only a missing table means "no"; other errors go on to the caller.
        if (e.Number() == 3265) return false;
        throw;
    }
    const jet::Fields& have = def->Fields();
    for (const QString& f : fields)
        if (!have.Contains(f)) return false;
    return true;
}

} // namespace

QString CheckedIDList(const QString& strIDs, const QString& source, const QString& strWhenEmpty)
{
    QStringList ids;
    for (const QString& part : strIDs.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = part.trimmed().toLongLong(&ok);
        if (!ok) vb::Raise(5, source, QStringLiteral("Invalid record number in list: ") + part.trimmed());
        // The list is rebuilt from the parsed numbers, not copied: " 007,,12" gives "7,12". Order,
        // duplicates, zero and negative numbers are kept.
        ids << QString::number(id);
    }
    if (ids.isEmpty()) return strWhenEmpty;
    return ids.join(QLatin1Char(','));
}

QString LineNominal(const QString& strNominal, const QString& stockType)
{
    // A given nominal goes back untrimmed and without a check that it exists. Past this line a
    // data set must be open.
    if (!strNominal.trimmed().isEmpty()) return strNominal;
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT NomType, NomNo FROM NominalCodes WHERE NomType = 'S' AND NomStkType = %1 ORDER BY NomNo")
            .arg(ulvshared::SqlQuote(stockType)),
        jet::dbOpenSnapshot);
    QString code;
    // The ordering makes this the lowest NomNo of the stock type: type "S" with number 1200 would
    // give "S1200".
    if (!rs->EOF_()) code = SupportText((*rs)(QStringLiteral("NomType"))) + SupportText((*rs)(QStringLiteral("NomNo")));
    rs->Close();
    return code;
}

void PutOrDefault(jet::Field& f, const vb::Variant& v)
{
    const bool textField = f.Type() == jet::JetType::Text || f.Type() == jet::JetType::Memo;
    // A blank text is kept as it is in a Text or Memo field, but becomes Null in a number or date
    // field, which could not hold it.
    if (v.IsEmpty() || (!textField && v.IsString() && v.StringRef().trimmed().isEmpty()))
        f.SetValue(vb::Variant::Null());
    else
        f.SetValue(v);
}

} // namespace animalrules
