#pragma once
// The import helper: cuts the fields of ADIS data lines, translates EDI-DAP
// treatment and diagnosis codes into the program's vocabulary, rates the
// quality of a farm's recent data and makes the key of an existing animal.
// The import engine makes one per import (by library and class name); it
// keeps no data of its own.
#include "libs/animals/Identify.h"
#include "libs/animals/imports/ImportProgressOwner.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class clsSimpleGraphs;
namespace forms {
class Form;
}

class cImport_Functions : public vb::Object, public ulvanimals::HasIdentify {
public:
    // ---- ADIS data lines
    // The element map of a definition line: the data-element code (up to
    // eight characters from each 11-character item, read from iStart) to an
    // array of three texts (element 0 unused): 1 the field's start on the
    // value lines, 2 its length as written, 3 its decimals as written.  A
    // length that is not a number raises 13, a code met twice 457, a field or
    // item beyond position 32,767 raises 6.
    vb::DictionaryPtr SetADISDictionary(const QString& sCodes, std::int16_t iStart);
    // One field of a value line by its data-element code: all "?" is a
    // missing value ("0" when numeric or with decimals, else ""); implied
    // decimals are divided out ("." decimals); trimmed.  With bNumeric the
    // result is always a numeric text ("0" when it is not one).  An unknown
    // code gives "" (or "0").
    QString GetADIDDataElement(const QString& sCodeIn, const QString& sLineIn, const vb::Dictionary& dicMapIn,
                               bool bNumeric = false);
    // The key under which an animal already in the data set is filed: its
    // formatted ear tag (leading "UK" and separators removed).
    QString CreateExistingAnimalKey(const QString& sEarTag);

    // ---- EDI-DAP codes
    // The stock-group name of a treatment code ("" when unknown); a code that
    // is not a number raises 13.
    QString TransEDIDAPTreatmentCodeToSLGDesc(const QString& sCodeIn);
    // The event description of a diagnosis code "main.sub": "Z" for the
    // mastitis main codes 6 and 7 (iExtraOut 1 for 7, else 0), otherwise the
    // description of the sub code or "".  A code that is not two parts
    // joined by a full stop raises 78881.
    QString TransEDIDAPDiagnosisCodeToDSDesc(const QString& sCodeIn);
    QString TransEDIDAPDiagnosisCodeToDSDesc(const QString& sCodeIn, std::int16_t& iExtraOut);

    // ---- Data quality
    // vntQualityDataIn: an array of the raw counts at indexes 1 to 12
    // (element 0 unused; 10 and 11 are tables indexed [row 1..2][column
    // 1..8], element 0 of each unused).  vntQualityResultsOut must hold an
    // array with indexes 1 to 6; they are replaced by the overall quality (a
    // number) and the five part qualities (texts "#0.0").  Returns Empty.
    vb::Variant CalculateDataQuality(const vb::Variant& vntQualityDataIn, vb::Variant& vntQualityResultsOut);

    // ---- Quality gauges and stage progress bars
    // Draws one bar on the picture box of sGraph, replacing sGraph by a new
    // graph object on the same picture box: a progress bar (coloured part
    // against white, red-yellow-green or with bRedToBlue red-magenta-blue)
    // or with bFillAll a quality gauge (green, or blue, against red).  A
    // progress bar ("picProgressBar") is not redrawn for the value it showed
    // last.  An unset gauge or receptor raises 91.
    void updateQualityGraph(forms::Form& frmOwner, std::shared_ptr<clsSimpleGraphs>& sGraph, std::int16_t iQuality,
                            bool bRedToBlue = false, bool bFillAll = false);
    // The overall gauge and the five part gauges from quality results
    // (indexes 1 to 6); before the final call each value moves a little at
    // random, so the gauges show the work going on.  sg6 is not drawn.
    void UpdateMainQuality(forms::Form& frmOwner, const vb::Variant& vntQuality, bool bFinalCall,
                           std::shared_ptr<clsSimpleGraphs>& sgMain, std::shared_ptr<clsSimpleGraphs>& sg1,
                           std::shared_ptr<clsSimpleGraphs>& sg2, std::shared_ptr<clsSimpleGraphs>& sg3,
                           std::shared_ptr<clsSimpleGraphs>& sg4, std::shared_ptr<clsSimpleGraphs>& sg5,
                           std::shared_ptr<clsSimpleGraphs>& sg6);

    // ---- Quality of the open data set
    // Rates the last 24 months of one herd (animal type "B" + lHerdNo) of the
    // open data set and draws the results on the quality gauges.  With
    // bPretendImport the screen is made to look as after an import: stage 2
    // ("Checking Quality.") shows the counting on sgPB2 with the gauges
    // moving, then the bars of stages 3 to 6 run over the same records; the
    // owner form must then be an ImportProgressOwner (else 438).
    void GetQualityOfCurrentData(forms::Form& frmOwner, std::int32_t lHerdNo, std::int32_t lStages,
                                 std::shared_ptr<clsSimpleGraphs>& sgPB2, std::shared_ptr<clsSimpleGraphs>& sgPB3,
                                 std::shared_ptr<clsSimpleGraphs>& sgPB4, std::shared_ptr<clsSimpleGraphs>& sgPB5,
                                 std::shared_ptr<clsSimpleGraphs>& sgPB6, std::shared_ptr<clsSimpleGraphs>& sgMain,
                                 std::shared_ptr<clsSimpleGraphs>& sg1, std::shared_ptr<clsSimpleGraphs>& sg2,
                                 std::shared_ptr<clsSimpleGraphs>& sg3, std::shared_ptr<clsSimpleGraphs>& sg4,
                                 std::shared_ptr<clsSimpleGraphs>& sg5, std::shared_ptr<clsSimpleGraphs>& sg6,
                                 bool bPretendImport = false);

private:
    std::int16_t m_iLastQuality = 0; // the last value drawn, shared by all gauges of this object
};

namespace ulvanimals {

// The raw quality counts of one herd of the open data set (the quality data
// CalculateDataQuality reads, indexes 1 to 12) and the number of rows of the
// three record sets they were counted from.
struct CurrentDataCounts {
    vb::Variant data;
    long events = 0, animals = 0, recordings = 0;
};

// Counts the last 24 months of herd lHerdNo in the open data set (g.DBDll,
// working date g.g_dtmToday).  onProgress is called with the counts so far
// and the percentage of all rows read, each time that percentage has grown
// to a new whole number.  An animal without birth date or sex is still
// judged on what it has.
CurrentDataCounts CountQualityOfCurrentData(std::int32_t lHerdNo,
                                            const std::function<void(const vb::Variant&, int)>& onProgress = {});

} // namespace ulvanimals
