#pragma once
// The ICBF record file: one record a line, fields split at every comma and
// trimmed, the record kind first.  Its column layouts (1.0 and 1.2), the
// recognition of the layout version, the file's dates and numbers, and the
// passes the reader makes over the file.
#include "platform/vb/Date.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace icbf {

// The layout versions.
constexpr double kFirstLayout = 1.0;
constexpr double kSecondLayout = 1.2;

// The column names of a record kind (upper case) in a layout version, in
// position order, RECORDID first; RECORDID alone for a kind the version
// does not have.
QStringList Columns(const QString& strKind, double dblVersion);

// One line of the file with the layout of its kind: fields by column name.
class Record {
public:
    Record(const QStringList& fields, const QHash<QString, int>& columns, long lngLineNo)
        : m_fields(fields), m_columns(columns), m_lineNo(lngLineNo)
    {
    }
    // The field of that column; empty when the line has no such column.
    QString operator[](const char* column) const;
    QString Kind() const { return m_fields.value(0); }
    long LineNo() const { return m_lineNo; }

private:
    const QStringList& m_fields;
    const QHash<QString, int>& m_columns;
    long m_lineNo;
};

// Splits a line at every comma, each field trimmed and the kind (field 0) in
// upper case.
QStringList SplitLine(const QString& strLine);

// Reads the file line by line (lines numbered from 1), handing fn the fields
// of every line whose kind is one of the kinds given, with that kind's
// layout of the version.  A file that cannot be opened raises 53.
void Pass(const QString& strPath, double dblVersion, const QStringList& kinds,
          const std::function<void(const Record&)>& fn);

// The layout version of the file: 1.0 unless the header's VERSION, a BET,
// BLR or PBU record or a thirteen-field HRD record says 1.2 or more.
double RecogniseVersion(const QString& strPath);

// The first line of a known kind with fewer fields than its layout has, as
// a sentence naming the line; empty when every line is whole.
QString FirstShortLine(const QString& strPath, double dblVersion);

// A "yyyymmdd" date; false for anything that is not a valid date.
bool ReadDate(const QString& strField, vb::Date& dtmOut);
// A decimal number; false for anything that is not one.
bool ReadNumber(const QString& strField, double& dblOut);
// The number rounded half away from zero to that many decimals.
double Rounded(double dblValue, int intDecimals);

} // namespace icbf
