/*
 * Lets the user tick data sets in a grid and runs block reporting or national benchmarking over
 * them for one date. The set-up call picks the kind of run and fills the grid, and the Run button
 * turns the ticked rows into a list for Xav_Functions, which reports back through a callback that
 * writes into the grid. One running flag governs which controls are enabled and whether the form
 * may close. The list of file paths runs parallel to the grid rows, so the two must change
 * together.
 */
#include "app/main/frmXavFixData.h"

#include "app/Globals.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/Xav_Functions_Runs.h"
#include "app/startup/VarSet.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvGrid.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/os/Path.h"
#include "platform/vb/Format.h"

#include <QApplication>

// Builds the controls and wires their handlers, but lists no data sets; frmXavFixDataSetUpParams
// has to be called for the captions, date and rows.
frmXavFixData::frmXavFixData() : forms::Form(QStringLiteral("frmXavFixData"))
{
    BorderStyle(forms::vbFixedDialog);
    ScaleWidth(11400);
    ScaleHeight(6480);
    fraOptions = Add<forms::Frame>(QStringLiteral("fraOptions"));
    fraOptions->Move(120, 60, 11160, 840);
    lblDate = Add<forms::Label>(QStringLiteral("lblDate"), fraOptions);
    lblDate->Move(180, 375, 1560, 255);
    dtpDate = Add<forms::DTPicker>(QStringLiteral("dtpDate"), fraOptions);
    dtpDate->Format(1);
    dtpDate->Move(1800, 315, 1680, 330);
    lblOutput = Add<forms::Label>(QStringLiteral("lblOutput"), fraOptions);
    lblOutput->Caption(QStringLiteral("Output"));
    lblOutput->Move(4080, 375, 780, 255);
    optReportOut[0] = Add<forms::OptionButton>(QStringLiteral("optReportOut"), fraOptions, 0);
    optReportOut[0]->Caption(QStringLiteral("Print"));
    optReportOut[0]->Move(4920, 360, 1080, 285);
    optReportOut[1] = Add<forms::OptionButton>(QStringLiteral("optReportOut"), fraOptions, 1);
    optReportOut[1]->Caption(QStringLiteral("Export"));
    optReportOut[1]->Move(6120, 360, 1200, 285);

    msgData = Add<forms::FlexGrid>(QStringLiteral("msgData"));
    msgData->Move(120, 1020, 11160, 4440);
    msgData->Cols(6);
    msgData->Rows(1);
    msgData->FixedRows(1);
    msgData->FixedCols(0);
    msgData->LeftCol(0);
    // The last column has no width: it holds the Y or N behind each row's tick, which cmdRun_Click
    // reads, while kColTick is the one the user sees.
    const struct {
        long col;
        const char* heading;
        long width;
    } columns[] = {{kColTick, "", 360},           {kColName, "Data Set", 1800},    {kColFarm, "Farm", 2280},
                   {kColUpdated, "Last Updated", 1320}, {kColProgress, "Progress", 4980}, {kColTicked, "", 0}};
    for (const auto& c : columns) {
        msgData->TextMatrix(0, c.col, QString::fromLatin1(c.heading));
        msgData->ColWidth(c.col, c.width);
    }
    m_grid = std::make_unique<ulvGrid>();
    m_grid->Client(msgData);
    m_grid->TagGrid(true);
    m_grid->TagCol(kColTick);
    m_grid->TagTextCol(kColTicked);

    lblStatus = Add<forms::Label>(QStringLiteral("lblStatus"));
    lblStatus->Move(120, 5580, 11160, 255);
    cmdRun = Add<forms::CommandButton>(QStringLiteral("cmdRun"));
    cmdRun->Caption(QStringLiteral("&Run"));
    cmdRun->Move(7260, 5940, 1260, 405);
    cmdAbandon = Add<forms::CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdAbandon->Move(8640, 5940, 1260, 405);
    cmdExit = Add<forms::CommandButton>(QStringLiteral("cmdExit"));
    cmdExit->Caption(QStringLiteral("E&xit"));
    cmdExit->Move(10020, 5940, 1260, 405);
    cmdExit->Cancel(true);

    cmdRun->Click = [this] { cmdRun_Click(); };
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };
    cmdExit->Click = [this] {
        if (!m_blnRunning) forms::Unload(*this);
    };
    // The screen stays while a run works through the data sets.
    QueryUnload = [this](int& Cancel, int) {
        // Refuses every way of closing, not just the Exit button, because the run's callback uses
        // this form's controls until it returns.
        if (m_blnRunning) Cancel = 1;
    };
    showRunState();
}

frmXavFixData::~frmXavFixData() = default;

// Mode 6 is block reporting and any other value is national benchmarking. Only block reporting
// shows the print or export choice, which is put back to Export on each call.
void frmXavFixData::frmXavFixDataSetUpParams(int intMode)
{
    m_intMode = intMode;
    const bool block = intMode == 6;
    const QString title = block ? QStringLiteral("Block Reporting") : QStringLiteral("National Benchmarking");
    Caption(xavora::pf ? xavora::pf->SetTitle(title) : title);
    fraOptions->Caption(title);
    lblDate->Caption(block ? QStringLiteral("Report Date") : QStringLiteral("Benchmark Date"));
    dtpDate->Value(vb::Variant(vb::DateOnly(vb::Now())));
    lblOutput->Visible(block);
    optReportOut[0]->Visible(block);
    optReportOut[1]->Visible(block);
    optReportOut[1]->Value(true);
    HelpContextID(block ? 2022 : 2020);
    lblStatus->Caption(QString());
    listDataSets();
}

// Rebuilds the rows and m_paths from nothing, so earlier ticks and progress texts are lost and
// every row starts unticked.
void frmXavFixData::listDataSets()
{
    m_paths.clear();
    msgData->Rows(1);
    for (const VarSet::DataSetListEntry& e : VarSet::GetDataSetList()) {
        // Skipped before either a row or a path is added, which keeps the path of grid row r at
        // m_paths[r - FixedRows]; with one heading row, row 3 has path 2. Sorting or removing rows
        // would have to do the same to m_paths.
        if (!e.readable) continue;
        const long row = msgData->Rows();
        msgData->Rows(row + 1);
        msgData->TextMatrix(row, kColName, e.name);
        msgData->TextMatrix(row, kColFarm, e.businessName.isEmpty() ? e.fullName : e.businessName);
        msgData->TextMatrix(row, kColUpdated, vb::Format(vb::Variant(e.lastWritten), QStringLiteral("dd/mm/yyyy")));
        msgData->TextMatrix(row, kColTicked, QStringLiteral("N"));
        m_paths.push_back(os::joinPath(os::appPath(), e.name + VarSet::cnstDataSetExtension));
    }
    m_grid->UpdateTags();
}

// Abandon is enabled exactly when the other controls are not. Call it after each change of
// m_blnRunning, as it only reads the flag.
void frmXavFixData::showRunState()
{
    cmdRun->Enabled(!m_blnRunning);
    cmdExit->Enabled(!m_blnRunning);
    cmdAbandon->Enabled(m_blnRunning);
    msgData->Enabled(!m_blnRunning);
    fraOptions->Enabled(!m_blnRunning);
}

// Only raises a shared flag; the run itself is not stopped here, and the controls stay in their
// running state until cmdRun_Click gets control back.
void frmXavFixData::cmdAbandon_Click()
{
    if (!m_blnRunning) return;
    lblStatus->Caption(QStringLiteral("Abandoning Process...."));
    xavora::g_blnAbandonRun = true;
}

void frmXavFixData::cmdRun_Click()
{
    if (m_blnRunning) return;
    std::vector<Xav_Functions::RunDataSet> chosen;
    std::vector<long> rows;
    for (long row = msgData->FixedRows(); row < msgData->Rows(); ++row) {
        // Cleared before the tick is tested, so unticked rows also lose the text of an earlier
        // run.
        msgData->TextMatrix(row, kColProgress, QString());
        if (msgData->TextMatrix(row, kColTicked) != QLatin1String("Y")) continue;
        chosen.push_back({msgData->TextMatrix(row, kColName), m_paths[size_t(row - msgData->FixedRows())]});
        rows.push_back(row);
    }
    if (chosen.empty()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Please tick the Data Sets to include."), forms::vbExclamation,
                                      Caption(), this);
        return;
    }
    const vb::Variant date = dtpDate->Value();
    // An empty date picker counts as today, without the time of day.
    const vb::Date when = date.IsNull() ? vb::DateOnly(vb::Now()) : vb::CDate(date);
    // The row of the data set in hand is the grid's current cell, so that
    // every step of its work can show its text there.
    auto progress = [this, rows](int i, const QString& text) {
        // A negative index means a message for the whole run, shown in the status line. Otherwise
        // it counts within the chosen data sets, not the grid: with rows 2 and 5 ticked, index 1
        // writes to row 5.
        if (i < 0) {
            lblStatus->Caption(text);
            return;
        }
        msgData->Row(rows[size_t(i)]);
        msgData->Col(kColProgress);
        msgData->Text(text);
        msgData->Refresh();
    };
    // Set before the run starts, so that a second Run click or an attempt to close is turned away
    // while it works.
    m_blnRunning = true;
    showRunState();
    lblStatus->Caption(QString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (m_intMode == 6) {
            // The output choice travels in a global rather than as an argument, so it must be set
            // before the call: P for Print, X for Export.
            xavora::g_strBlockReportOutput = optReportOut[0]->Value() ? QStringLiteral("P") : QStringLiteral("X");
            Xav_Functions::RunBlockReporting(when, chosen, progress, this);
        } else {
            Xav_Functions::RunNationalBenchmarking(when, chosen, progress, this);
        }
    } catch (...) {
        // Qt stacks override cursors, so the one set above needs exactly one restore on either way
        // out. The flag is also lowered before the exception goes on, otherwise the form could
        // neither run again nor be closed.
        QApplication::restoreOverrideCursor();
        m_blnRunning = false;
        showRunState();
        throw;
    }
    QApplication::restoreOverrideCursor();
    m_blnRunning = false;
    showRunState();
}
