#pragma once
// The weigh-scale CSV of the user-designed report screen and the field-map
// file "TTCSV.ULV" beside it, without any window: the screen hands over its
// result grid's texts and the path the user chose.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace WeighScaleExport {

// The field-map file: the folder and name of the last export, and the map
// from a grid header (in capitals) to the field name the scale expects, in
// the order read.  Keys and values are held in capitals.
struct FieldMap {
    QString location;   // ends in a backslash when written by an export
    QString file;       // without ".CSV"
    std::vector<std::pair<QString, QString>> entries;
    // The map's value of a key, or the key itself when it has none.
    QString Mapped(const QString& strKey) const;
};

// The field-map file's path: the program folder, "\" and "TTCSV.ULV".
QString FieldMapPath();

// Reads the lines of a field-map file into map (section lines start with
// "#"; entries are key=value; other lines are ignored).  A key that occurs
// twice in the "FIELD MAP" section raises 457 naming it.
void ParseFieldMap(const QStringList& lines, FieldMap& map);
// Reads the file; False (map untouched) when it does not exist.
bool ReadFieldMap(const QString& strPath, FieldMap& map);
// The lines of the file as written: "#FILE SAVE", "LOCATION=", "FILE=" when a
// folder is known, then "#Field Map" and the entries when there are any.
QStringList FieldMapLines(const FieldMap& map);
void WriteFieldMap(const QString& strPath, const FieldMap& map);

// The chosen path split into folder (up to and including its last
// backslash) and file name (before its first ".CSV", in any case); False
// when the path holds no backslash.
bool SplitChosenPath(const QString& strPath, QString& strLocation, QString& strFile);

// A text value as the unquoted CSV carries it: commas, CR and LF become blanks.
QString CsvValue(const QString& strText);

// The texts of a result grid: row 0 the headers, then the rows below the
// fixed rows; widths per column (a column of width 0 or less is hidden).
struct GridTexts {
    std::vector<long> widths;
    QStringList headers;
    std::vector<QStringList> rows;
};

// The CSV's lines: the file name, the header line of the visible columns
// (trimmed, in capitals, mapped), then a line per row whose identity cell
// (column lngIDColumn, -1 none: every row) is numeric and whose line is not
// empty.
QStringList CsvLines(const QString& strFile, const GridTexts& grid, long lngIDColumn, const FieldMap& map);
// Writes the lines in the system code page, each ended by CR LF, replacing
// the file.
void WriteCsv(const QString& strPath, const QStringList& lines);

} // namespace WeighScaleExport
