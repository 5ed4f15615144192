#pragma once
// The data-set tick screen of the unattended runs: the national benchmarking
// run (mode 5) and block reporting (mode 6).  The user ticks the data sets,
// picks the date (and in block reporting whether to print or export) and
// presses "&Run"; each data set's row shows how its part of the run goes, and
// "&Abandon" stops the run after the step in hand.
#include "platform/forms/Form.h"

#include <QString>

#include <memory>
#include <vector>

namespace forms {
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class OptionButton;
} // namespace forms
class ulvGrid;

class frmXavFixData : public forms::Form {
public:
    frmXavFixData();
    ~frmXavFixData() override;

    // Mode 5 the benchmarking dialog, 6 the block-reporting dialog: captions,
    // date (today), output choice and help context; the data sets of the
    // program folder listed, none ticked.
    void frmXavFixDataSetUpParams(int intMode);
    int Mode() const { return m_intMode; }
    bool Running() const { return m_blnRunning; }

    // The grid's columns: the tick, the data set, its farm, its last write,
    // the run's progress, and the hidden tick text ("Y"/"N").
    static constexpr long kColTick = 0, kColName = 1, kColFarm = 2, kColUpdated = 3, kColProgress = 4,
                          kColTicked = 5;

    forms::Frame* fraOptions = nullptr;
    forms::Label* lblDate = nullptr;
    forms::DTPicker* dtpDate = nullptr;
    forms::Label* lblOutput = nullptr;
    forms::OptionButton* optReportOut[2] = {nullptr, nullptr};
    forms::FlexGrid* msgData = nullptr;
    forms::Label* lblStatus = nullptr;
    forms::CommandButton *cmdRun = nullptr, *cmdAbandon = nullptr, *cmdExit = nullptr;

private:
    void listDataSets();
    void cmdRun_Click();
    void cmdAbandon_Click();
    void showRunState();

    int m_intMode = 0;
    bool m_blnRunning = false;
    std::unique_ptr<ulvGrid> m_grid;
    std::vector<QString> m_paths;   // the data-set file of each row after the heading
};
