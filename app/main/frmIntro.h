#pragma once
// The main screen over the open data set: the menu buttons, the reminders
// grid, the client panel and the dashboard's receptors.
#include "app/main/frmIntroEntry.h"
#include "app/ui/Resizer.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace forms {
class Animation;
class CommandButton;
class FlexGrid;
class Frame;
class Image;
class Label;
class Line;
class PictureBox;
class ProgressBar;
class StatusBar;
class Timer;
} // namespace forms
namespace jet::ado { class Recordset; }
class Resizer;
class UlvCommand;
class ulvGrid;

class frmIntro : public forms::Form, public ResizableForm {
public:
    frmIntro();
    ~frmIntro() override;

    // ---- Public members other screens use
    // Re-reads the screen: with blnReload the data set is closed and opened
    // again first (blnParamsChanged keeps its own benchmark parameters).
    void RefreshScreen(bool blnReload, bool blnParamsChanged);
    // Lays the reminders grid out over the rows it holds.
    void FormatIntroScheduleGrid();
    // Kept for the screens that call it after saving their options: nothing to do.
    void SetIntroFormToLoginOptions() {}
    // Reopens the reminders (due-only, farm mode) into the grid.
    void ReloadReminders();
    bool ReLoadXavoraData = false;

    // ---- Reminders grid
    // Turns the current row's done flag over (user entries).
    void ToggleReminderDone();
    // The column of a column-map name (-1 when unknown).
    long ReminderColumn(const QString& name) const { return m_colMap.value(name, -1); }
    // Starts or stops the "Refresh" button's flashing as the stale flags say.
    void UpdateRefreshTimer();
    // One tick of the flashing.
    void RefreshTimerTick();

    // ---- Activation: run by the form's Activate and Deactivate events.
    void Form_Activate();
    void Form_Deactivate();
    // The millisecond clock of the activation guard, replaceable for tests
    // (empty: the system's monotonic clock).
    static void SetTickCountSource(std::function<qint64()> source);

    // ---- The web-site label: opens its caption when it is an http or https
    // address; False (and the user told) otherwise.
    bool OpenWebsite();
    static bool IsWebAddress(const QString& strAddress);
    // How an address is opened, replaceable for tests (empty: the desktop's).
    static void SetOpenUrlHandler(std::function<bool(const QString&)> handler);

    // ---- Close-down ("&Closedown")
    void CloseDown();

    // ---- Controls (names as the layout rules and the dashboard find them)
    forms::Frame* fraButtons = nullptr;
    forms::CommandButton *cmdRefreshData = nullptr, *cmdKeyHerdNotes = nullptr, *cmdExternalLinks = nullptr,
                         *cmdHerdList = nullptr, *cmdEvents = nullptr, *cmdAdvancedReports = nullptr,
                         *cmdUserDefinedReports = nullptr, *cmdConfiguration = nullptr, *cmdCloseDown = nullptr,
                         *cmdHelp = nullptr, *cmdExportSDZ = nullptr, *cmdUpdateSchedule = nullptr;
    forms::Image* imgXavora = nullptr;
    forms::PictureBox *picPracticeLogo = nullptr, *picJointLogo = nullptr;
    forms::Frame *fraSummaries = nullptr, *fraReminders = nullptr, *fraClientInfo = nullptr,
                 *FraFarmOverview = nullptr, *fraUpdating = nullptr, *fraData = nullptr;
    forms::Label *Label2 = nullptr, *lblMainText = nullptr, *lblWebsite = nullptr, *datReminders = nullptr;
    forms::FlexGrid* msgSchedule = nullptr;
    forms::PictureBox* picGraphholder = nullptr;
    std::vector<forms::PictureBox*> picGraph;
    forms::StatusBar* staStatus = nullptr;
    forms::PictureBox* Picture1 = nullptr;
    forms::ProgressBar* prgProgress = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::Timer* tmrUpdate = nullptr;
    // Client panel.
    forms::Label *lblClient_ref = nullptr, *lblClient_name = nullptr, *lblClient_FarmName = nullptr,
                 *lblClient_Tel1 = nullptr, *lblClient_Tel2 = nullptr, *lblClient_Comment1 = nullptr,
                 *lblClient_Comment2 = nullptr, *lblClient_Datasource = nullptr, *lblClient_LastRec = nullptr,
                 *lblClient_LastAct = nullptr, *lblClient_UID = nullptr, *lblClient_holding = nullptr;
    forms::PictureBox *picDataSourceQuality = nullptr, *picDataSourceLastDates = nullptr,
                      *picDataSourceLastDatesLastRec = nullptr;
    forms::Line* lnCom = nullptr;

    // Double-click on the client panel: the edit flow at vet level 1, else a beep.
    void ClientPanel_DblClick();
    // Fills the client panel and the status panels "CODE" and "NAME".
    void LoadClientPanel();

private:
    void buildControls();
    void buildClientPanel();
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Form_Resize();
    void returnNavigation();
    bool aReportScreenStillShown() const;
    void reloadOnRequest();
    void menuClick(forms::CommandButton* button);
    void cmdUpdateSchedule_Click();
    void msgSchedule_DblClick();
    void msgSchedule_KeyPress(int& KeyAscii);
    void msgSchedule_MouseDown(int Button, int Shift, double X, double Y);
    void runSystemEntry();
    bool currentRowIsSystem() const;
    bool gridHasRows() const;
    void fillReminderGrid();
    void showOverlayOver(double top, double left, double width, double height, const QString& caption);
    void hideOverlay(const QString& caption);
    void releaseObjects();
    void unattendedRunWork();
    void WriteHerdCountsDump();

    std::vector<std::unique_ptr<UlvCommand>> m_commands;
    std::unique_ptr<ulvGrid> m_grid;
    QMap<QString, long> m_colMap;
    std::shared_ptr<jet::ado::Recordset> m_importSources;
    bool m_flash = false;
    bool m_closing = false;
    bool m_activated = false;          // a first activation happened
    bool m_deactivatedSince = true;    // a deactivation followed the last activation
    qint64 m_firstActivation = 0;      // tick count of the first activation
};

namespace xavora {

// The loaded main screen, or nullptr.
frmIntro* MainScreen();

// Loads the main screen without showing it (the unattended runs over many
// data sets), and unloads it again; the loading does that data set's work.
frmIntro* LoadMainScreenUnseen();

} // namespace xavora
