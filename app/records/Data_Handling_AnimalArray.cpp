// One animal read into the animal array: its Livestock row and its genetic
// evaluations, addressed by position or through the field dictionary.
#include "app/records/Data_Handling.h"

#include "app/Globals.h"
#include "app/animals/rules/LivestockAmendBatch.h"
#include "app/animals/rules/LivestockRecords.h"
#include "platform/vb/Error.h"

#include <memory>

namespace Data_Handling {

bool LoadLSIDtoArray(std::int32_t lngLSIDNo, std::vector<vb::Variant>& vntArrayOut, vb::DictionaryPtr* dicFieldsOut,
                     bool blnQuiet)
{
    const QStringList& names = IndividualAnimalStatusModule::LSFieldNames();
    // The evaluations begin after the Livestock fields.
    constexpr int kFirstEvaluation = 26;
    // An animal known to have no row of further details is read alone: its
    // evaluations are Null either way.
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        IndividualAnimalStatusModule::KnownWithoutAddInfo(lngLSIDNo)
            ? QStringLiteral("SELECT * FROM Livestock WHERE Livestock.LSIDNo = %1").arg(lngLSIDNo)
            : QStringLiteral("SELECT * FROM Livestock LEFT JOIN LSAddInfo ON Livestock.LSIDNo = LSAddInfo.LSALSID "
                             "WHERE Livestock.LSIDNo = %1")
                  .arg(lngLSIDNo),
        jet::dbOpenSnapshot);
    // The dictionary is new whatever is found, so a caller never keeps the
    // places of an earlier animal.
    const auto dic = dicFieldsOut ? std::make_shared<vb::Dictionary>() : nullptr;
    if (dicFieldsOut) *dicFieldsOut = dic;
    if (rs->EOF_()) {
        rs->Close();
        if (!blnQuiet)
            vb::Raise(99091, QStringLiteral("LoadLSIDtoArray"),
                      QStringLiteral("LSID ") + QString::number(lngLSIDNo) + QStringLiteral(" NOT Found"));
        return false;
    }
    std::vector<vb::Variant> values(IndividualAnimalStatusModule::kLSFieldCount + 1);
    for (int i = 1; i <= IndividualAnimalStatusModule::kLSFieldCount; ++i) {
        const vb::Variant v = rs->Fields().Contains(names[i]) ? rs->Fields(names[i]).Value() : vb::Variant::Null();
        // The Livestock fields as stored; an evaluation not given is empty.
        values[static_cast<std::size_t>(i)] = i >= kFirstEvaluation && (v.IsNull() || v.IsEmpty()) ? vb::Variant(QString()) : v;
        if (dic) dic->Add(names[i], i);
    }
    rs->Close();
    vntArrayOut = std::move(values);
    return true;
}

} // namespace Data_Handling
