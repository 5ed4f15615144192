#pragma once
// Schema and statement helpers shared by the accounts, payroll, stock, usage,
// field and option conversion steps.  All work on the open data set.
#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Update_DataSet::acc {

jet::Database& Db();

// A field as the steps define it: required, text allowing zero length, unless
// told otherwise.  def is the default as the engine keeps it ("0", "\"\"").
struct Fld {
    QString name;
    jet::JetType type = jet::JetType::Text;
    int size = 0;
    QString def;
    bool required = true;
    bool counter = false;
    bool zeroLength = true;
    QString rule;
    Fld& notRequired() { required = false; return *this; }
    Fld& noZeroLength() { zeroLength = false; return *this; }
    Fld& withRule(const QString& r) { rule = r; return *this; }
    jet::ColumnDef column() const;
};

inline const QString kEmpty = QStringLiteral("\"\"");
inline const QString kNoDate = QStringLiteral("#1/1/1961#");

Fld Txt(const QString& name, int size, const QString& def = kEmpty);
Fld Memo(const QString& name, const QString& def = kEmpty);
Fld Lng(const QString& name, const QString& def = QStringLiteral("0"));
Fld Int(const QString& name, const QString& def = QStringLiteral("0"));
Fld Byt(const QString& name, const QString& def = QStringLiteral("0"));
Fld Sng(const QString& name, const QString& def = QStringLiteral("0"));
Fld Dbl(const QString& name, const QString& def = QStringLiteral("0"));
Fld Cur(const QString& name, const QString& def = QStringLiteral("0"));
Fld Dt(const QString& name, const QString& def = kNoDate);
Fld YesNo(const QString& name, bool def);
Fld Counter(const QString& name);

// Fields name1..nameN made by one maker.
template <typename Maker>
void AddRange(std::vector<Fld>& out, const QString& stem, int from, int to, Maker make)
{
    for (int i = from; i <= to; ++i) out.push_back(make(stem + QString::number(i), i));
}

jet::IndexDef PrimaryKey(const QStringList& fields, const QString& name = QStringLiteral("PrimaryKey"));
jet::IndexDef Idx(const QString& name, const QStringList& fields, bool unique = false, bool required = false,
                  bool ignoreNulls = false);

// Creates a table with its fields at positions 1, 2, 3 ... and its indexes.
void CreateTable(const QString& name, const std::vector<Fld>& fields, const std::vector<jet::IndexDef>& indexes = {});
bool TableExists(const QString& name);
bool FieldExists(const QString& table, const QString& field);
// Appends a field after the table's last field, or at the ordinal given.
void AddField(const QString& table, const Fld& f, std::optional<int> ordinal = std::nullopt);
// Adds the field right after another field.
void AddFieldAfter(const QString& table, const Fld& f, const QString& after);
int OrdinalOf(const QString& table, const QString& field);
// Renames the field to name & "Old", creates the new definition at the same
// position, copies the values across with one UPDATE and drops the old copy.
// copyExpr (default the old field) is the value written into the new field.
void RecreateField(const QString& table, const Fld& f, const QString& copyExpr = {}, bool failOnError = false);
void DropField(const QString& table, const QString& field);
void DropTable(const QString& name);   // no error when missing
void DropIndexes(const QString& table);

// Statements: plain (rows that cannot change are skipped) or failing on error.
void Exec(const QString& sql);
void ExecFail(const QString& sql);
// First column of the first row, or Empty.
vb::Variant Scalar(const QString& sql);
long ScalarLong(const QString& sql);
// Jet text literal.
QString Q(const QString& text);

} // namespace Update_DataSet::acc
