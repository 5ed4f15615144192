/*
 * Turns the grid of a report into the lines of a weigh-scale CSV and keeps the small settings file
 * that goes with it. ReadFieldMap loads the last folder and file name and the header map, CsvLines
 * uses that map to rename the visible headers, and WriteCsv saves the result. FieldMapLines
 * produces text that ParseFieldMap can read back.
 */
#include "app/reports/designer/WeighScaleExport.h"

#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

namespace WeighScaleExport {

QString FieldMap::Mapped(const QString& strKey) const
{
    // The comparison is exact, so the key must already be in capitals, as CsvLines passes it.
    for (const auto& [key, value] : entries)
        if (key == strKey) return value;
    return strKey;
}

QString FieldMapPath()
{
    return os::toOriginal(os::appPath()) + QStringLiteral("\\TTCSV.ULV");
}

void ParseFieldMap(const QStringList& lines, FieldMap& map)
{
    QString section;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('#'))) {
            // The section holds until the next "#" line; entries before the first one are skipped.
            section = line.mid(1).trimmed().toUpper();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || section.isEmpty()) continue;
        // The split is at the first "=", so "A=B=C" gives key A and value "B=C".
        const QString key = line.left(eq).trimmed().toUpper();
        const QString value = line.mid(eq + 1).trimmed().toUpper();
        if (section == QLatin1String("FILE SAVE")) {
            if (key == QLatin1String("LOCATION")) map.location = value;
            else if (key == QLatin1String("FILE")) map.file = value;
        } else if (section == QLatin1String("FIELD MAP")) {
            for (const auto& entry : map.entries)
                if (entry.first == key)
                    vb::Raise(457, QStringLiteral("ReadTruTestFieldMap"),
                              QStringLiteral("The field \"") + key +
                                  QStringLiteral("\" is mapped twice in the Tru Test Field Map ULV file."));
            map.entries.emplace_back(key, value);
        }
    }
}

bool ReadFieldMap(const QString& strPath, FieldMap& map)
{
    const QString native = os::nativePath(strPath);
    if (!os::fileExists(native)) return false;
    // Parsing goes into a local map, so a duplicate key that raises leaves the caller's map as it
    // was.
    FieldMap read;
    ParseFieldMap(vb::ReadTextLines(native), read);
    map = read;
    return true;
}

QStringList FieldMapLines(const FieldMap& map)
{
    QStringList lines;
    if (!map.location.isEmpty())
        lines << QStringLiteral("#FILE SAVE") << QStringLiteral("LOCATION=") + map.location
              << QStringLiteral("FILE=") + map.file;
    if (!map.entries.empty()) {
        // The mixed case is harmless on reading, since ParseFieldMap puts section names in
        // capitals.
        lines << QStringLiteral("#Field Map");
        for (const auto& [key, value] : map.entries) lines << key + QLatin1Char('=') + value;
    }
    return lines;
}

void WriteFieldMap(const QString& strPath, const FieldMap& map)
{
    vb::WriteTextLines(os::nativePath(strPath), FieldMapLines(map));
}

bool SplitChosenPath(const QString& strPath, QString& strLocation, QString& strFile)
{
    const int slash = strPath.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0) return false;
    // "C:\OUT\Herd.csv" gives the folder "C:\OUT\" and the file "Herd".
    strLocation = strPath.left(slash + 1);
    strFile = strPath.mid(slash + 1);
    const int ext = strFile.toUpper().indexOf(QStringLiteral(".CSV"));
    if (ext >= 0) strFile = strFile.left(ext);
    return true;
}

QString CsvValue(const QString& strText)
{
    QString out = strText;
    for (QChar& c : out)
        if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return out;
}

QStringList CsvLines(const QString& strFile, const GridTexts& grid, long lngIDColumn, const FieldMap& map)
{
    std::vector<int> shown;
    // A column with no width entry counts as hidden.
    for (int c = 0; c < grid.headers.size(); ++c)
        if (std::size_t(c) < grid.widths.size() && grid.widths[std::size_t(c)] > 0) shown.push_back(c);
    QStringList lines{CsvValue(strFile)};
    QStringList header;
    for (int c : shown) header << CsvValue(map.Mapped(grid.headers[c].trimmed().toUpper()));
    lines << header.join(QLatin1Char(','));
    for (const QStringList& row : grid.rows) {
        if (lngIDColumn >= 0) {
            // A row too short to reach the identity column gets an empty text here, which the
            // numeric test then judges.
            const QString id = lngIDColumn < row.size() ? row[int(lngIDColumn)] : QString();
            if (!vb::IsNumeric(vb::Variant(id))) continue;
        }
        QStringList cells;
        for (int c : shown) cells << CsvValue(c < row.size() ? row[c] : QString());
        const QString line = cells.join(QLatin1Char(','));
        // Only a row with no text and at most one visible column is dropped; two empty cells still
        // give ",".
        if (!line.isEmpty()) lines << line;
    }
    return lines;
}

void WriteCsv(const QString& strPath, const QStringList& lines)
{
    vb::WriteTextLines(os::nativePath(strPath), lines);
}

} // namespace WeighScaleExport
