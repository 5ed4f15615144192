#pragma once
// Files and paths of the installation: the settings files (".ULV") of the
// program folder, read and rewritten by section.
#include "libs/shared/Identify.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <array>
#include <cstdint>

class FileAndPath : public vb::Object, public HasIdentify {
public:
    // ---- Settings files.  spath: the folder (the program folder when empty);
    // written back with a trailing backslash.
    bool checkIniExists(std::int32_t IniFile, QString* spath = nullptr);
    QString addLineToIni(const QString& section, const QString& code, std::int32_t IniFile,
                         const QString& sAdditionalParams = {}, QString* spath = nullptr);
    QString removeLineFromIni(const QString& section, const QString& code, std::int32_t IniFile,
                              QString* spath = nullptr);
    void updateini(const QString& strsection, const QString& strdata, std::int32_t IniFile,
                   QString* spath = nullptr);
    // Null when the file cannot be read (after a message unless bsilent).
    vb::DictionaryPtr GetIniSectionDictionary(const QString& section, std::int32_t IniFile,
                                              QString* spath = nullptr, bool bUniformData = false,
                                              bool bsilent = false, const QString& sFilename = {});
    vb::DictionaryPtr GetDicInfDiseasesFromXavSettings();
    vb::DictionaryPtr GetDicFertexFromXavSettings();
    vb::Variant UpdateIniVersionNumber(std::int32_t IniFile, QString* spath = nullptr);

    // The file name of a settings-file kind; error 5 for a kind that names none.
    static QString IniFileName(std::int32_t IniFile, bool fileDataValid);

private:
    struct Checked {
        bool done = false;
        QString folder;
    };
    std::array<Checked, 5> m_checked{};
};
