#pragma once
// One usage of one animal: a treatment, service, heat, diagnosis, dry-off,
// calving, observation or feed, as the use of a stock item, held in memory
// before the import writes it.
#include "libs/animals/Identify.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"

#include <QString>
#include <cstdint>

class CUsage : public vb::Object, public ulvanimals::HasIdentify {
public:
    QString ImplantSireName;
    QString ImplantDamName;
    std::int32_t UseDSLoc = 0;
    vb::Currency UseValue;
    std::int32_t UseQuarterBL = 0;
    std::int32_t UseQuarterBR = 0;
    std::int32_t UseQuarterFL = 0;
    std::int32_t UseQuarterFR = 0;
    std::int32_t UseAddInfo1 = 0;
    QString UseBatchNo;
    QString UseNAIDDesc;
    std::int32_t UseNAID = 0;
    float UseLSSize = 1;
    QString UseType = QStringLiteral("U");   // never set by Init
    std::int32_t UseDays = 1;
    vb::Date UseDate;
    double UseQtyPerDay = 0;
    std::int32_t UseID = 0;                  // record number once written, else 0
    std::int32_t UseDSID = 0;                // stock item number; 0 when not yet known
    QString UseDesc;
    QString UseSubType;
    QString DSIdentifier;
    QString UseDSIDType = QStringLiteral("ZZ");

    // Sets every property but UseType from the arguments.
    void Init(vb::Date dtmUseDate, std::int32_t lngUseDSID, const QString& strDSIdentifier = {},
              const QString& strUseSubType = {}, std::int32_t lngUseID = 0,
              const QString& strUseDSIDType = QStringLiteral("ZZ"), const QString& strUseDesc = {},
              double dblUseQty = 0, std::int32_t lngUseAddInfo1 = 0,
              const QString& strUseBatchNo = {}, std::int32_t lngUseQuarterBL = 0,
              std::int32_t lngUseQuarterBR = 0, std::int32_t lngUseQuarterFL = 0,
              std::int32_t lngUseQuarterFR = 0, std::int32_t lngUseDays = 1,
              vb::Currency curUseValue = {}, std::int32_t lngUseNAID = 0,
              const QString& strUseNAIDDesc = {}, std::int32_t lngUseDSLoc = 0,
              const QString& strImplantSire = {}, float sngUseLSSize = 1,
              const QString& strImplantDam = {});

    // The key of the usage from its date, stock item number and identifier now:
    // the day number, "|", then the item number padded with zeros to 10 digits
    // when above 0, else the identifier (its last 50 characters) padded on the
    // left with "A" to 50.  An identifier that itself begins with "A" and is
    // shorter than 50 also gets "|" and its length, so that "AB" and "B" of
    // one day keep two keys.
    QString UsageKey() const;
    static QString UsageKey(vb::Date dtmUseDate, std::int32_t lngUseDSID,
                            const QString& strDSIdentifier);
};
