#pragma once
// The shared fertility picture a fertility data run leaves on g (the fertility
// recordset, row by row and field by field, and every fertility list, key by
// key) written as text into the folder XAVORA_BENCH_DUMP names, so that the
// output of two builds can be compared with cmp.  Nothing is written when the
// variable is not set.
#include "libs/shared/state/Declarations.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace fertilitybench {

inline QString DumpText(const vb::Variant& v)
{
    if (v.IsNull()) return QStringLiteral("<null>");
    if (v.IsEmpty()) return QStringLiteral("<empty>");
    if (v.IsArray()) {
        QStringList parts;
        for (const vb::Variant& item : v.ArrayRef()) parts << DumpText(item);
        return QLatin1Char('{') + parts.join(QLatin1Char('|')) + QLatin1Char('}');
    }
    return v.TypeName() + QLatin1Char(':') + v.ToString();
}

inline void DumpFertilityPicture(Declarations& g, const QString& fileName)
{
    const QString folder = qEnvironmentVariable("XAVORA_BENCH_DUMP");
    if (folder.isEmpty()) return;
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&file);
    out << "== fertility data\n";
    if (g.g_rsFertilityData) {
        jet::ado::Recordset& rs = *g.g_rsFertilityData;
        const long fields = rs.Fields().Count();
        for (long f = 0; f < fields; ++f) out << rs.Fields(int(f)).Name() << (f + 1 < fields ? "\t" : "\n");
        if (rs.RecordCount() > 0)
            for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
                for (long f = 0; f < fields; ++f)
                    out << DumpText(rs.Fields(int(f)).Value()) << (f + 1 < fields ? "\t" : "\n");
    }
    const struct {
        const char* name;
        AutoNew<vb::Dictionary>* list;
    } lists[] = {{"not seen bulling", &g.g_dicNotSeenBulling}, {"not served", &g.g_dicNotServed},
                 {"return", &g.g_dicReturnList}, {"due for PD", &g.g_dicDueForPD},
                 {"due to dry by due", &g.g_dicDueToDryByDue}, {"due to dry by calved", &g.g_dicDueToDryByCalved},
                 {"due to calve", &g.g_dicDueToCalve}, {"assumed PD+", &g.g_dicAssumedPDPlus},
                 {"not in calf", &g.g_dicNotInCalf}, {"calved", &g.g_dicCalved}, {"due", &g.g_dicDue},
                 {"vet action required", &g.g_dicVetActionRequired}, {"event after PD+", &g.g_dicEventAfterPDPlus},
                 {"female bovines", &g.g_dicFemaleBovines}};
    for (const auto& l : lists) {
        out << "== " << l.name << "\n";
        if (!l.list->isSet()) continue;
        vb::Dictionary& dic = **l.list;
        const std::vector<vb::Variant> keys = dic.Keys(), items = dic.Items();
        for (std::size_t i = 0; i < keys.size(); ++i) out << DumpText(keys[i]) << "\t" << DumpText(items[i]) << "\n";
    }
}

} // namespace fertilitybench
