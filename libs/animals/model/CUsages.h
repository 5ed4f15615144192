#pragma once
// Usages in order, keyed as CUsage::UsageKey gives.  Create keeps a usage
// already stored under its key; its listener hears of every usage created or
// added.
#include "libs/animals/model/CUsage.h"
#include "libs/animals/model/EntityCollection.h"

#include <functional>

class CUsages : public ulvanimals::EntityCollection<CUsage> {
public:
    // Use date, key and identifier of a usage just created or added.
    using UsageAddedHandler =
        std::function<void(vb::Date dtmUseDate, const QString& sKey, const QString& sDSIdentifier)>;

    // A spare usage, made on first read and never stored.
    std::shared_ptr<CUsage> Usage();

    // Makes a usage (arguments as CUsage::Init) and stores it under its key,
    // unless a usage is stored there: that one is kept and returned instead.
    // The listener hears of it in both cases.
    std::shared_ptr<CUsage>
    Create(vb::Date dtmUseDate, std::int32_t lngUseDSID, const QString& strDSIdentifier = {},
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
    // Stores newItem under key (replacing), then tells the listener.
    void Add(const std::shared_ptr<CUsage>& newItem, const QString& key,
             const vb::Variant& Before = {}, const vb::Variant& After = {});

    // UsageAdded: one listener (the holder); an empty handler stops it.
    void SetUsageAddedListener(UsageAddedHandler handler) { m_onAdded = std::move(handler); }

private:
    void raiseUsageAdded(vb::Date date, const QString& key, const QString& identifier);

    std::shared_ptr<CUsage> m_usage;
    UsageAddedHandler m_onAdded;
};
