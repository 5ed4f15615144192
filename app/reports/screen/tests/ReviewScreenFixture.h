#pragma once
// A loaded report screen on a data set made from the blank one, with its
// review handlers attached, a small report laid into either grid by hand, and
// helpers for the report code, the view tab and the beeps heard.
#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

#include <memory>

namespace xavtest {

class ReviewScreenFixture : public MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        ulvanimals::g = xavora::g;
        auto& g = *xavora::g;
        g.g_strPCID = QStringLiteral("TESTPC");
        g.g_dtmToday = vb::DateSerial(2024, 6, 1);
        g.g_blnRPT = false;
        g.g_strLastAmendedItem.clear();
        forms::SetBeepHandler([this] { ++m_beeps; });
        m_form = std::make_unique<frmGenericAniReport>();
        forms::Load(*m_form);
        m_form->AttachReviewHandlers();
        m_form->m_Reports->m_strLSType = QStringLiteral("B");
        // Runs the handlers ask for are refused, before their criteria checks:
        // the tests lay their reports by hand.
        m_form->m_blnLoadInProgress = true;
        m_form->m_blnRunValidating = true;
    }
    void TearDown() override
    {
        frmGenericAniReport::AnimalRecordOpener() = {};
        forms::SetBeepHandler({});
        if (m_form && m_form->Loaded()) forms::Unload(*m_form);
        m_form.reset();
        ulvanimals::g.reset();
        MainScreenFixture::TearDown();
    }
    frmGenericAniReport& f() { return *m_form; }
    CReports& r() { return *m_form->m_Reports; }

    // The report code and grid mode; a view tab of the key is added and selected when given.
    void code(const char* c, bool ado = false, const char* tab = nullptr)
    {
        r().m_strRpt = QString::fromLatin1(c);
        r().m_blnADOMode = ado;
        if (tab) selectTab(tab);
    }
    void selectTab(const char* key)
    {
        forms::TabStrip& tabs = *f().tabRptView;
        const QString k = QString::fromLatin1(key);
        if (f().TabIndexOf(k) < 0) tabs.Add(0, k, k);
        // Only chosen, as while the screen is set up: no view is drawn.
        const bool setUp = r().m_blnSetUpScreen;
        r().m_blnSetUpScreen = true;
        tabs.SelectedItem(tabs.Item(k));
        r().m_blnSetUpScreen = setUp;
    }
    // Lays rows into the grid of the mode: column keys in order, one row per
    // entry of texts, every row marked 0.
    forms::FlexGrid& lay(const QStringList& keys, const QList<QStringList>& rows)
    {
        forms::FlexGrid& grid = r().m_blnADOMode ? *f().flexReport : *f().msgReport;
        r().m_dicDef = std::make_shared<vb::Dictionary>();
        for (int i = 0; i < keys.size(); ++i) r().m_dicDef->Add(vb::Variant(keys[i]), vb::Variant(std::int32_t(i)));
        grid.Clear();
        grid.Cols(long(keys.size()));
        grid.FixedRows(1);
        grid.Rows(1 + long(rows.size()));
        for (int c = 0; c < keys.size(); ++c) grid.TextMatrix(0, c, keys[c]);
        for (int i = 0; i < rows.size(); ++i) {
            for (int c = 0; c < rows[i].size(); ++c) grid.TextMatrix(1 + i, c, rows[i][c]);
            grid.RowData(1 + i, 0);
        }
        return grid;
    }
    // Report data holding records (or none) for the grid mode's test of data.
    void data(bool withRecords)
    {
        if (!m_dataAnimal) Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('B1', 901, 'UK901')"));
        m_dataAnimal = true;
        r().m_rsRptData = db->OpenRecordset(withRecords ? QStringLiteral("SELECT LSIDNo FROM Livestock")
                                                        : QStringLiteral("SELECT LSIDNo FROM Livestock WHERE 1 = 0"));
        auto ado = std::make_shared<jet::ado::Recordset>();
        ado->Fields().Append(QStringLiteral("LSIDNo"), jet::ado::adBigInt);
        ado->Open();
        if (withRecords) {
            ado->AddNew();
            ado->Fields("LSIDNo") = vb::Variant(std::int32_t(901));
            ado->Update();
            ado->MoveFirst();
        }
        r().m_rsADORptData = ado;
    }
    // An in-memory list of one text field.
    static std::shared_ptr<jet::ado::Recordset> list(const char* field, const QStringList& items,
                                                    const char* field2 = nullptr, const QStringList& items2 = {})
    {
        auto rs = std::make_shared<jet::ado::Recordset>();
        rs->Fields().Append(QString::fromLatin1(field), jet::ado::adVarChar, 50);
        if (field2) rs->Fields().Append(QString::fromLatin1(field2), jet::ado::adVarChar, 50);
        rs->Open();
        for (int i = 0; i < items.size(); ++i) {
            rs->AddNew();
            rs->Fields(field) = vb::Variant(items[i]);
            if (field2) rs->Fields(field2) = vb::Variant(items2.value(i));
            rs->Update();
        }
        if (!items.isEmpty()) rs->MoveFirst();
        return rs;
    }
    QList<long> markers(forms::FlexGrid& grid)
    {
        QList<long> out;
        for (long row = grid.FixedRows(); row < grid.Rows(); ++row) out << grid.RowData(row);
        return out;
    }

    std::unique_ptr<frmGenericAniReport> m_form;
    int m_beeps = 0;
    bool m_dataAnimal = false;
};

} // namespace xavtest
