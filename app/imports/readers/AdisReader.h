#pragma once
// Reading herd files in the ADIS syntax: passes over the file's lines with
// the element map of the entity's definition line, and the files' dates.
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class cImport_Functions;

namespace adisreader {

// A "YYYYMMDD" element as a date; false for an empty or impossible date.
bool ReadDate(const QString& text, vb::Date& out);

// The entity number of a definition ("DN") or value ("VN") line, else empty.
QString EntityOf(const QString& line, const char* kind);

// The element map of the definition line at index i of the file's lines.  A
// line whose items cannot be read (a length that is not a number, a code
// given twice, an item cut short) stops the reading with an error that names
// the line.
vb::DictionaryPtr DefinitionMap(cImport_Functions& fn, const QStringList& lines, qsizetype i);

// A value line at index i that is the file's last and ends before the last
// field of its definition: the file was cut short, and the reading stops with
// an error that names the line.
void CheckNotCutShort(const QStringList& lines, qsizetype i, const vb::Dictionary& map);

// One value line of an entity, read through the element map of the entity's
// last definition line.
class ValueLine {
public:
    ValueLine(cImport_Functions& fn, const QString& line, const vb::Dictionary& map, const QString& entity)
        : m_fn(fn), m_line(line), m_map(map), m_entity(entity)
    {
    }
    const QString& Entity() const { return m_entity; }
    const QString& Line() const { return m_line; }
    // The element's trimmed text ("" for all "?" or an absent element).
    QString Text(const char* code) const;
    QString Upper(const char* code) const { return Text(code).toUpper(); }
    // The element as a number (0 for all "?", absent or not numeric).
    double Number(const char* code) const;
    // The element as a date; false when it is none.
    bool Date(const char* code, vb::Date& out) const { return ReadDate(Text(code), out); }

private:
    cImport_Functions& m_fn;
    const QString& m_line;
    const vb::Dictionary& m_map;
    QString m_entity;
};

// How a pass ends: at the end of the file, or at the first "TN"/"ZN" line
// after a definition line of its entities, or at the first line after such a
// definition line that is neither a definition nor a value line of them.
enum class PassEnd { EndOfFile, ClosingLine, OtherLine };

// Walks the lines once: each definition line of one of the entities
// replaces the pass's element map; each value line of one of them, after a
// definition line, goes to fn.
void Pass(cImport_Functions& fn, const QStringList& lines, std::initializer_list<const char*> entities, PassEnd end,
          const std::function<void(const ValueLine&)>& onValue);

} // namespace adisreader
