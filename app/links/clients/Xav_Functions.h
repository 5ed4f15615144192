#pragma once
// The vet client data sets of the installation: which name of the data-set
// list a data-set file belongs to, and a client's data made or refreshed
// from the farm's file.
#include <QString>

#include <functional>

namespace forms { class Form; }
namespace vb { class Variant; }

namespace Xav_Functions {

// The name, with ".VDF", under which the data-set file's identity (the
// Control field CFXavUID) is registered in the [Security] section of the
// data-set list: the entry equal to the file's own bare name when there is
// one, else the only entry when there is exactly one, else empty; empty too
// when the identity is blank or not registered.  strUIDOut gets the identity
// read; blnIsDataSetOut whether the file opened as a data set at all.
QString GetRegisteredDatasetFile(const QString& strDataSetPath, QString* strUIDOut = nullptr,
                                 bool* blnIsDataSetOut = nullptr);

// The import type of the import engine that reads the file of a data source
// of the import-source list (its Code): "CDL" 3, "EDB" 9, "EDIDAP" 8,
// "WF-PAR" 4, "ICBF" 16, "BRSN" (also "BRIS") 20; 0 for a source that is no
// import.
int ImportTypeOfSource(const QString& strSourceCode);

// A farm's file to import into a client data set.
struct ClientDataImport {
    QString strSourceCode;   // Code of the import-source list
    QString strFile;         // the farm's file, as chosen
    forms::Form* owner = nullptr;   // messages are centred on it; it is disabled meanwhile
    // The import's progress: the main and the second line.
    std::function<void(const QString& strMajor, const QString& strMinor)> progress;
    // Each stage of the import as it starts (0) and goes on (its percentage):
    // 1 reading the file, 2 checking its quality, 3 the animals, 4 their
    // genealogy, 5 the events, 6 the recordings.
    std::function<void(int intStage, int intPercent)> stage;
    // The quality of the imported data as the import rates it (the overall
    // quality and the five part qualities at 1 to 6), the last time with
    // bFinalCall True.
    std::function<void(const vb::Variant& vntQuality, bool bFinalCall)> quality;
};

// "Add New Data": a new client data set strName, copied from the reference
// data set, into which the farm's file is imported (opened for the import
// and closed again; no other data set may be open).  The client panel's
// details come from the file's herd, the data source from the import.  True
// when the data set was made; otherwise nothing is left of it and, unless the
// import told the user itself, strErrorOut says why.  Every refusal is
// written to the program log.  The data set is made in a working folder
// ("Adding" in the program folder) and renamed into place once whole; what
// a stopped run left there is removed by the next.  The rename and the
// registration count as one step: a data set renamed into place by a run
// stopped before its registration is registered by the next run (or by
// FinishStoppedAddNewData at the next start).
bool AddNewClientData(const QString& strName, const ClientDataImport& request, QString* strErrorOut = nullptr);

// What a stopped "Add New Data" left, taken up at the program's start: a data
// set renamed into place but not yet registered is registered, with its data
// source and the day it was added; the rest of its working folder goes.
void FinishStoppedAddNewData();

// For tests: a function told each named moment of AddNewClientData as it is
// reached ("Made", "Opened", "Imported", "Closed", "Renamed", "Identified",
// "Registered"),
// so that a test can stop the program there.  An empty function (the
// default) is told nothing.
void SetAddNewDataMomentHook(std::function<void(const QString&)> hook);

// "Refresh Data": the farm's newer file imported into the open data set, in
// one transaction; the data source is kept as the import's.  True when the
// import was written; otherwise the data set is as it was.
bool RefreshClientData(const ClientDataImport& request, QString* strErrorOut = nullptr);

} // namespace Xav_Functions
