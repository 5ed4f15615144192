#pragma once
// The import object: chooses a file of one import kind and loads it into the
// open data set, reporting its progress through events.  Only the choice of
// the file is in place; running an import shows the not-yet-available notice
// and imports nothing.
#include <QString>

#include <functional>

namespace forms {
class CommonDialog;
class Form;
}

class CImportFile {
public:
    // Import kinds.
    static constexpr int kCDLMilkRecording = 3;
    static constexpr int kUsageCsv = 10;
    static constexpr int kEventsFromTreatment = 11;

    CImportFile() = default;

    void Init(int intImportType);
    int ImportType() const { return m_type; }

    void AdvancedAnimalMatching(bool v) { m_advancedMatching = v; }
    // Shows the open-file dialog for the import kind; the chosen path becomes
    // ImportFile (empty when cancelled).
    void GetImportFile(forms::CommonDialog& CD);
    QString ImportFile() const { return m_file; }
    void ImportFile(const QString& v) { m_file = v; }
    void Enterprise(const QString& v) { m_enterprise = v; }
    void SpecialRecordingsLoad(bool v) { m_specialRecordings = v; }
    void EventToCreateDSID(long v) { m_createDSID = v; }
    void TreatmentDSID(long v) { m_treatmentDSID = v; }
    // The form over which the notice is shown.
    void Owner(forms::Form* owner) { m_owner = owner; }

    // Runs the import.  Imports are not available yet: shows the notice over
    // the owner and imports nothing.
    bool ImportFileData(int intMode = 0, bool blnSilent = false);

    long UsageFileProcessedLines() const { return m_processedLines; }
    long TotalRecordingsImported() const { return m_recordingsImported; }

    // Events raised to the owner.
    std::function<void(long lngSections, const QString& strSection)> ReadingFile;
    std::function<void(long lngCount, const QString& strSection, double dblPercent)> ReadingFileUpdated;
    std::function<void(long lngTotal)> AnimalsStarted;
    std::function<void(long lngCount, double dblPercent)> AnimalsUpdated;
    std::function<void(long lngTotal)> GenealogyStarted;
    std::function<void(long lngCount, double dblPercent)> GenealogyUpdated;
    std::function<void(long lngTotal)> EventsStarted;
    std::function<void(long lngCount, double dblPercent)> EventsUpdated;
    std::function<void(long lngTotal)> RecordingsStarted;
    std::function<void(long lngCount, double dblPercent)> RecordingsUpdated;

private:
    int m_type = 0;
    bool m_advancedMatching = false;
    bool m_specialRecordings = false;
    QString m_file;
    QString m_enterprise;
    long m_createDSID = 0;
    long m_treatmentDSID = 0;
    long m_processedLines = 0;
    long m_recordingsImported = 0;
    forms::Form* m_owner = nullptr;
};
