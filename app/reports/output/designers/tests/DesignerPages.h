#pragma once
// Reading a designer's finished pages in tests: every item with its page,
// found by name or by text.
#include "platform/report/Page.h"
#include "platform/report/Report.h"

#include <QString>

#include <vector>

namespace xavtest {

struct PlacedItem {
    int page = 0;   // 1-based
    report::PageItem item;
};

inline std::vector<PlacedItem> AllItems(const report::Report& rpt)
{
    std::vector<PlacedItem> out;
    int n = 0;
    for (const report::Page& p : rpt.Pages()) {
        ++n;
        for (const report::PageItem& it : p.items()) out.push_back({n, it});
    }
    return out;
}

inline std::vector<report::PageItem> ItemsNamed(const report::Report& rpt, const QString& name)
{
    std::vector<report::PageItem> out;
    for (const PlacedItem& p : AllItems(rpt))
        if (p.item.name == name) out.push_back(p.item);
    return out;
}

// The first item showing exactly that text (kind Text or RichText); a null
// rectangle when none.
inline report::PageItem ItemWithText(const report::Report& rpt, const QString& text)
{
    for (const PlacedItem& p : AllItems(rpt))
        if ((p.item.kind == report::ItemKind::Text || p.item.kind == report::ItemKind::RichText) && p.item.text == text)
            return p.item;
    report::PageItem none;
    none.rect = QRect();
    return none;
}

inline int CountText(const report::Report& rpt, const QString& text)
{
    int n = 0;
    for (const PlacedItem& p : AllItems(rpt))
        if ((p.item.kind == report::ItemKind::Text || p.item.kind == report::ItemKind::RichText) && p.item.text == text)
            ++n;
    return n;
}

} // namespace xavtest
