#pragma once
// XAVORA_BENCH_DUMP names a folder: the udder-health benches write what their
// last run worked out there (the report's rows, tables and lines, one line a
// row with each value's type), so that two builds' results can be compared
// with cmp.
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace udderbench {

inline QString DumpFile(const QString& name)
{
    const QString dir = qEnvironmentVariable("XAVORA_BENCH_DUMP");
    if (dir.isEmpty()) return QString();
    QDir().mkpath(dir);
    return QDir(dir).filePath(name + QStringLiteral(".txt"));
}

// A value with its type; an array with each of its items, nested arrays in brackets.
inline QString Shown(const vb::Variant& v)
{
    if (v.IsArray()) {
        QStringList items;
        for (const vb::Variant& item : v.ArrayRef()) items << Shown(item);
        return QStringLiteral("[") + items.join(QLatin1Char(';')) + QStringLiteral("]");
    }
    return v.TypeName() + QLatin1Char(':') + (v.IsNull() || v.IsEmpty() ? QString() : v.ToString());
}

class Dump {
public:
    explicit Dump(const QString& name) : m_file(DumpFile(name))
    {
        if (!m_file.fileName().isEmpty() && m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            m_out.setDevice(&m_file);
    }
    bool on() const { return m_file.isOpen(); }
    void line(const QString& text) { if (on()) m_out << text << '\n'; }

    void rows(jet::Recordset& rs)
    {
        if (!on()) return;
        if (!rs.BOF_() || !rs.EOF_()) rs.MoveFirst();
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList fields;
            for (long i = 0; i < rs.Fields().Count(); ++i)
                fields << rs.Fields(i).Name() + QLatin1Char('=') + Shown(rs.Fields(i).Value());
            line(fields.join(QLatin1Char('|')));
        }
        if (!rs.BOF_() || !rs.EOF_()) rs.MoveFirst();
    }

    void rows(jet::ado::Recordset& rs)
    {
        if (!on()) return;
        if (rs.RecordCount() == 0) return;
        rs.MoveFirst();
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList fields;
            for (long i = 0; i < rs.Fields().Count(); ++i)
                fields << rs.Fields().Item(int(i)).Name() + QLatin1Char('=') + Shown(rs.Fields().Item(int(i)).Value());
            line(fields.join(QLatin1Char('|')));
        }
        rs.MoveFirst();
    }

    void dictionary(vb::Dictionary& dic)
    {
        if (!on()) return;
        for (const vb::Variant& key : dic.Keys()) line(Shown(key) + QStringLiteral(" => ") + Shown(*dic.Find(key)));
    }

private:
    QFile m_file;
    QTextStream m_out;
};

} // namespace udderbench
