#pragma once
// An animal's milk recordings in order, each under the day number of its
// recording date: at most one a day.
#include "libs/animals/model/CRecording.h"
#include "libs/animals/model/EntityCollection.h"

class CRecordings : public ulvanimals::EntityCollection<CRecording> {
public:
    // Makes a recording (arguments as CRecording::Init) and stores it at the
    // end under its day, in place of the one there; with blnOverwriteExisting
    // False a taken day keeps its recording and the new one is returned unstored.
    std::shared_ptr<CRecording>
    Create(vb::Date dtmRecDate, float sngQty1 = 0, float sngQty2 = 0, float sngQty3 = 0,
           float sngFat = 0, float sngLactose = 0, float sngProtein = 0,
           std::int32_t lngCellCount = 0, const QString& strSampleID = {},
           std::int32_t lngMilkAnID = 0, bool blnOverwriteExisting = true);
    // Stores newItem under key, replacing.
    void Add(const std::shared_ptr<CRecording>& newItem, const QString& key,
             const vb::Variant& Before = {}, const vb::Variant& After = {});
    // Puts a laboratory analysis on the recording of that day, or adds a
    // recording without yields carrying it.
    void AddAnalysis(vb::Date dtmRecDate, float sngFat = 0, float sngLactose = 0,
                     float sngProtein = 0, std::int32_t lngCellCount = 0,
                     const QString& strSampleID = {});
};
