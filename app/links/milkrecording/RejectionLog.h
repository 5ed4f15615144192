#pragma once
// The rejection log of the milk-recording exports: the animals an export left
// out, or to which it added a record of its own, written as a short text file
// under "\Rejected\" in the program folder.
#include <QString>

#include <utility>
#include <vector>

namespace Animal_Functions {

// The animals an export reports, keyed by the animal's identity (LSIDNo as
// text), in the order they were added.  Each item holds four parts joined with
// "|": additional information 1, 2 and 3, then the reason ("N" code not
// numeric, "D" duplicate code, "W" warning: the animal was exported).
class RejectedAnimals {
public:
    // Adds the entry; false (and nothing changed) when the key is already in.
    bool Add(const QString& strKey, const QString& strItem);
    // The four parts joined for the caller.
    bool Add(const QString& strKey, const QString& strInfo1, const QString& strInfo2, const QString& strInfo3,
             const QString& strReason);
    bool Exists(const QString& strKey) const;
    // The item of a key; empty when the key is not in.
    QString Item(const QString& strKey) const;
    long Count() const { return static_cast<long>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    void RemoveAll() { m_entries.clear(); }
    const std::vector<std::pair<QString, QString>>& Entries() const { return m_entries; }

private:
    std::vector<std::pair<QString, QString>> m_entries;
};

// The log's default file name.
inline constexpr const char* kDefaultRejectedLogName = "RejectedAnimals.LOG";

// Writes the log of the table: "\Rejected\" under the program folder, then the
// file name (empty: "RejectedAnimals.LOG"), replacing an older log.  The file
// type "CIS" or "CDL" selects the descriptive comment block; any other type
// writes only the format lines.  False when the table is empty: nothing is
// written and blnWarningsOnly is left as it was.  True when written, with
// blnWarningsOnly true exactly when every entry's reason is "W".  A file that
// cannot be created, or an item of fewer than four parts, raises to the caller.
bool WriteRejectedAnimalsLog(const RejectedAnimals& dicRejected, const QString& strFileName,
                             const QString& strFileType, bool& blnWarningsOnly);

// The path of a log under the program folder (the default name when empty).
QString RejectedAnimalsLogPath(const QString& strFileName = {});

} // namespace Animal_Functions
