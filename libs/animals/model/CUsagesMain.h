#pragma once
// The holder of an animal's usages (or of its calvings): owns one CUsages for
// its whole life and passes each UsageAdded of it on to its own listener.
#include "libs/animals/model/CUsages.h"

class CUsagesMain : public vb::Object, public ulvanimals::HasIdentify {
public:
    CUsagesMain();
    ~CUsagesMain() override;
    CUsagesMain(const CUsagesMain&) = delete;
    CUsagesMain& operator=(const CUsagesMain&) = delete;

    std::shared_ptr<CUsages> Usages() const { return m_usages; }

    // UsageAdded: one listener; an empty handler stops it.
    void SetUsageAddedListener(CUsages::UsageAddedHandler handler) { m_onAdded = std::move(handler); }

private:
    std::shared_ptr<CUsages> m_usages;
    CUsages::UsageAddedHandler m_onAdded;
};
