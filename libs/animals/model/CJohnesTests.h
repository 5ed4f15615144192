#pragma once
// An animal's Johne's results in order, each under the day number of its test
// date: at most one a day.
#include "libs/animals/model/CJohnes.h"
#include "libs/animals/model/EntityCollection.h"

class CJohnesTests : public ulvanimals::EntityCollection<CJohnes> {
public:
    // Makes a result (arguments as CJohnes::Init) and stores it at the end
    // under its day, in place of the one there; with blnOverwriteExisting
    // False a taken day keeps its result and the new one is returned unstored.
    std::shared_ptr<CJohnes> Create(vb::Date dtmTestDate, float sngValue = 0,
                                    std::int16_t intResult = 0, float sngThreshold = 0,
                                    std::int32_t lngJohnesAnID = 0,
                                    bool blnOverwriteExisting = true);
    // Stores newItem under key, replacing.
    void Add(const std::shared_ptr<CJohnes>& newItem, const QString& key,
             const vb::Variant& Before = {}, const vb::Variant& After = {});
};
