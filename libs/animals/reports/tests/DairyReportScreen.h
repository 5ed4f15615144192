#pragma once
// A small report screen for the dairy and health layouts: the view tabs, the plain and
// the hierarchical grid (both with the repeating fill style the screen's
// wrappers give them and two fixed rows), a grid wrapper that remembers what
// it was asked and a callback object that counts the totals requests.
#include "libs/animals/reports/CReports.h"
#include "platform/forms/Form.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QString>

#include <memory>
#include <vector>

namespace dairytest {

class Wrapper : public CReportsGridWrapper {
public:
    void SortLinks(const QString& s) override { links = s; }
    void AllowSort(bool on) override { allowSort = on ? 1 : 0; }
    void SortRow(long r) override { sortRow = r; }
    void SortSpecial(const QString& s) override { special = s; }
    void SortSpecialSubCol(const QString& s) override { specialSub = s; }
    void SwapSortColumn(long c) override { swapped.push_back(c); }
    QString links = QStringLiteral("<unset>"), special, specialSub;
    std::vector<long> swapped;
    int allowSort = -1;
    long sortRow = -99;
};

class Events : public CReportsEvents {
public:
    void Helper_AddTotals() override { ++totals; }
    CReportsGridWrapper* Helper_GridWrapper(const QString& name) override
    {
        if (name == QLatin1String("ulvmsgReport")) return &plain;
        if (name == QLatin1String("ulvflexReport")) return &flex;
        return nullptr;
    }
    int totals = 0;
    Wrapper plain, flex;
};

class Screen : public forms::Form {
public:
    Screen() : forms::Form(QStringLiteral("frmGenericAniReport"))
    {
        tabs = Add<forms::TabStrip>("tabRptView");
        tabs->Add(0, QStringLiteral("PERF"), QStringLiteral("Cows"));
        tabs->Add(0, QStringLiteral("BRINK"), QStringLiteral("Months"));
        for (forms::FlexGrid** g : {&msgReport, &flexReport}) {
            *g = Add<forms::FlexGrid>(g == &msgReport ? "msgReport" : "flexReport");
            (*g)->FillStyle(forms::flexFillRepeat);
            (*g)->Rows(2);
            (*g)->FixedRows(2);
        }
    }
    void view(const char* key) { tabs->SelectedItem(tabs->Item(QString::fromLatin1(key))); }
    forms::TabStrip* tabs;
    forms::FlexGrid *msgReport = nullptr, *flexReport = nullptr;
};

} // namespace dairytest
