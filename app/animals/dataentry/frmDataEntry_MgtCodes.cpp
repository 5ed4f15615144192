// Management codes on the bulk data entry screen: the set-up of the mode
// with its welcome frame, the grid of living females without a code (with
// the over-age males turned into service bulls first), and the commit that
// stores the codes and, for changed lactation numbers or calving dates,
// replaces the animals' calvings, all in one transaction.
#include "app/animals/dataentry/frmDataEntry.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "app/Globals.h"
#include "app/animals/rules/AnimalPickLists.h"
#include "app/animals/rules/BirthEvents.h"
#include "app/animals/rules/CowLists.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/animals/rules/PickLists.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/startup/VarSet.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/animals/dataentry/frmDataEntry_Guards.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/grid/EditableColumns.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

using dataentry::QuietGrid;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The error number a failed calving is raised again with.
constexpr long kCalvingFailed = 94990;


// The calving of a year earlier, or, when that is before the birth, the day
// before one year after it.
vb::Date previousCalving(vb::Date d, vb::Date dob)
{
    // A year back is taken as long as it does not fall before the birth; landing on the day of
    // birth itself still counts as a year back.
    const vb::Date back = vb::DateAdd(QStringLiteral("yyyy"), -1, d);
    if (back.serial >= dob.serial) return back;
    // Adding the year again returns to d, so the result is normally the day before d. With a birth
    // on 10 March 2020 and d on 5 February 2021, a year back is 5 February 2020, which is too
    // early, so 4 February 2021 is returned. From 29 February the round trip passes through 28
    // February, which gives the 27th. The result is earlier than d in both branches, which keeps
    // the list in calvingsOf strictly descending.
    return vb::DateAdd(QStringLiteral("d"), -1, vb::DateAdd(QStringLiteral("yyyy"), 1, back));
}

// The calvings the commit gives a row, latest first: one a lactation, back
// from the calving day, or from the working date when the row has no calving
// day but a lactation number of 1 or more; a calving day with lactation 0 is
// one calving.
std::vector<vb::Date> calvingsOf(double calvedDay, long lactNo, vb::Date dob, vb::Date today)
{
    // A worked case: calved 5 February 2021, lactation 4, born 10 March 2018. The first three are
    // 5 February 2021, 2020 and 2019. A further year back would be 5 February 2018, before the
    // birth, so the fourth is 4 February 2019.
    std::vector<vb::Date> out;
    long n = lactNo;
    vb::Date d;
    if (calvedDay != 0) {
        d = vb::Date(calvedDay);
        // A calving day proves at least one calving, so a lactation number of 0 is raised to 1
        // here. Without this the loop would not run and the typed day would be lost.
        if (n == 0) n = 1;
    } else if (n < 1) {
        // Neither a day nor a lactation number means no calvings. WriteCalvings then removes the
        // stored ones and adds nothing.
        return out;
    } else {
        d = today;
    }
    for (long k = 1; k <= n; ++k) {
        out.push_back(d);
        // This step does not check the result against the birth. With many lactations and a young
        // animal the day by day steps can pass it, which is what CalvingBeforeBirth looks for.
        d = previousCalving(d, dob);
    }
    return out;
}

} // namespace

// The grid's Calved cells and the dates in the birth messages share this one pattern, so a message
// shows a date the way the user sees it in the row.
QString frmDataEntry::CalvedDateFormat() { return QStringLiteral("dd/mm/yyyy"); }

// Tests a row before it is stored by building the same list of calvings that WriteCalvings would
// write and comparing its earliest day with the birth. An empty result means there is no
// objection; otherwise the result is the message text, which starts with the text handed in as
// typed.
QString frmDataEntry::CalvingBeforeBirth(long row, double calvedDay, long lactNo, const QString& typed) const
{
    const long idCol = ColOf(QStringLiteral("LSIDNo"));
    const QString idText = idCol >= 0 ? msgStock->TextMatrix(row, idCol).trimmed() : QString();
    // The placeholder row of an empty grid holds a text in place of the number, so it ends here
    // with no objection.
    if (!vb::IsNumeric(vb::Variant(idText))) return QString();
    // An animal not on file, or without a date of birth, has nothing to be before.
    vb::Variant born;
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT LSDOB FROM Livestock WHERE LSIDNo = ") + QString::number(vb::CLng(vb::Variant(idText))),
        jet::dbOpenSnapshot);
    if (!rs->EOF_()) born = rs->Fields(0).Value();
    rs->Close();
    if (!vb::IsDate(born)) return QString();
    // The time of day is cut off both here and from the working date, so a calving on the day of
    // birth does not count as earlier than the birth.
    const vb::Date dob = vb::DateOnly(vb::CDate(born));
    const std::vector<vb::Date> calvings = calvingsOf(calvedDay, lactNo, dob, vb::DateOnly(xavora::g->g_dtmToday));
    // The list runs from latest to earliest, so its last entry alone decides whether any calving
    // falls before the birth.
    if (calvings.empty() || calvings.back() >= dob) return QString();
    const long tagCol = ColOf(QStringLiteral("LSEarTag"));
    QString animal = tagCol >= 0 ? msgStock->TextMatrix(row, tagCol).trimmed() : QString();
    if (animal.isEmpty()) animal = QStringLiteral("this animal");
    const auto shown = [](vb::Date d) { return vb::Format(vb::Variant(d), CalvedDateFormat()); };
    const QString birth = QStringLiteral(" before the birth of ") + animal + QStringLiteral(" on ") + shown(dob) +
                          QStringLiteral(".");
    // When even the latest calving is before the birth, the entry itself is too early. Otherwise
    // an earlier calving implied by the lactation number is at fault and the message names its
    // date. Born 10 March 2020, calved 12 March 2020 and lactation 4 give the 12th, 11th, 10th and
    // 9th, so the message names 09/03/2020.
    if (calvings.front() < dob) return typed + QStringLiteral(" is") + birth;
    return typed + QStringLiteral(" puts a calving on ") + shown(calvings.back()) + QStringLiteral(",") + birth;
}

QString frmDataEntry::MgtSelectionQueryName() const
{
    // The g_strPCID ending gives sessions with different values their own saved query. Creating,
    // reading and dropping the query all go through this method and the next, so the names stay in
    // step.
    return QStringLiteral("TEMP_DATAENTRY_MCODE_SUBQ") + xavora::g->g_strPCID;
}

QString frmDataEntry::MgtBaseQueryName() const
{
    return QStringLiteral("TEMP_DATAENTRY_MCODE_Q") + xavora::g->g_strPCID;
}

// Gives both grids the same place inside the frame. Top and left are set before height and width
// because the sizes are worked out from them: the height becomes 6600 - 2 * (250 - 45) = 6190 and
// the width 11220 - 2 * 150 = 10920.
void frmDataEntry::LayoutFullGrid()
{
    fraStock->Move(fraStock->Left(), 120, 11220, 6600);
    for (forms::Control* grid : std::initializer_list<forms::Control*>{msgStock, flexReport}) {
        grid->Top(0 + 250);
        grid->Left(150);
        grid->Height(fraStock->Height() - 2 * (grid->Top() - 45));
        grid->Width(fraStock->Width() - 2 * grid->Left());
    }
}

// Prepares the whole screen but loads no animals into the grid; that waits for cmdContinue_Click.
// Until then the welcome frame is the part the user can work with. The method returns true on
// every path, an empty mode included.
bool frmDataEntry::SetUpMgtCodes(const frmDataEntryArgs& a)
{
    auto& g = *xavora::g;
    HelpContextID(0);
    ulvmsgStock->HighlightAlways(true);
    ulvmsgStock->ColouredLines(true);
    Caption(QStringLiteral("Set Management Codes"));
    cmdPrint->Caption(QStringLiteral("&Print"));
    fraStock->Visible(true);
    for (forms::Control* c : std::initializer_list<forms::Control*>{fraSel1, fraCalSummary}) {
        modResize::QueueShiftControl(*this, fobjResizer.get(), *c, nullptr, true, false, kShiftUnset, kShiftUnset,
                                     kShiftUnset, kShiftUnset);
        c->Visible(false);
    }
    LayoutFullGrid();
    dicAnimalEdits = std::make_shared<vb::Dictionary>();

    // Has to be stored before UpgradeOverAgeMales runs, because the mode decides more than the
    // welcome text: with "R" both animal selections set DUZRelevantCows.
    strIntroMode = a.strIntroModeIn;
    const QString prog = g.g_strProgName;
    const QString welcome = QStringLiteral("Welcome to ") + prog;
    const QString later = QStringLiteral("On the next screen we will ask you to fill in details for Management Codes/Line Numbers. "
                                         "If you do not have all this information to hand don't worry - just click Exit and we will ask you again later.");
    const QString everytime = QStringLiteral("Everytime you start up ") + prog +
                              QStringLiteral(" we will check if there are any new heifers/cows that we need this information for and prompt you accordingly.");
    // Starts as false and is set in the "H", "W" and "N" branches, where the welcome is all there
    // is to show. cmdContinue_Click then closes the form without loading a grid.
    blnIntroOnly = false;
    if (strIntroMode.isEmpty()) {
        forms::MsgBox(QStringLiteral("Invalid Management Code Setup Mode!"), forms::vbCritical, prog);
    } else if (strIntroMode == QLatin1String("M")) {
        lblIntroHeading->Caption(prog);
        rtbIntroText->Text(QStringLiteral("We have located some Animals with unknown Management Codes/Line Numbers.") + kCrLf +
                           kCrLf + QStringLiteral("On the next screen we will ask you to fill in those details.") + kCrLf +
                           kCrLf + QStringLiteral("Everytime you start up ") + prog +
                           QStringLiteral(" we will check if there are any new animals that we need this information for and prompt you accordingly."));
    } else {
        lblIntroHeading->Caption(welcome);
        if (strIntroMode == QLatin1String("R")) {
            rtbIntroText->Text(QStringLiteral("Your cows have already been loaded for you but we now need some additional information from you.") +
                               kCrLf + kCrLf + later + kCrLf + kCrLf + everytime);
        } else if (strIntroMode == QLatin1String("B")) {
            rtbIntroText->Text(QStringLiteral("Your cows have already been loaded from your ") +
                               (g.g_strHomeCountry == QLatin1String("I") ? QStringLiteral("APHIS") : QStringLiteral("BCMS")) +
                               QStringLiteral(" records but we now need some additional information from you.") + kCrLf +
                               kCrLf + later + kCrLf + kCrLf + everytime);
        } else if (strIntroMode == QLatin1String("H")) {
            rtbIntroText->Text(QStringLiteral("Your cows have already been loaded for you - please use the 'View Herd List' option on the main options screen to check their details."));
            blnIntroOnly = true;
        } else if (strIntroMode == QLatin1String("W")) {
            rtbIntroText->Text(QStringLiteral("This data has been supplied to you as a Read Only copy of your own or a clients herd - You may view all of the standard reports and explore many of the basic functions of ") +
                               prog + QStringLiteral("."));
            blnIntroOnly = true;
        } else if (strIntroMode == QLatin1String("N")) {
            rtbIntroText->Text(QStringLiteral("The first thing you need to do is add your cows and heifers to the program.") + kCrLf +
                               kCrLf +
                               QStringLiteral("You will need to gather a list of Animals with some basic details such as Management code/Line Number, EarTag, Breed, Lactation Number and Last Calved Date. "
                                              "When you have gathered this information you can use the 'Input Events' option on the main options screen to add 'Movements On'."));
            blnIntroOnly = true;
        }
    }

    // The animal panel beside the grid.
    fraFullAniSummary->Move(fraFullAniSummary->Left(), fraStock->Top(), fraFullAniSummary->Width(), fraStock->Height());
    fraFullAniSummary->Enabled(true);
    fraFullAniSummary->Visible(true);
    // The colour line shows only with colours in use; the on-farm box sits below the last line shown.
    lblColour->Visible(g.g_blnBColours);
    // The box hangs 615 below whichever label is the last one visible. Using the colour line while
    // it is hidden would leave a gap.
    chkOnFarm->Top(picAniDetail->Top() + (g.g_blnBColours ? lblColour->Top() : lblAge->Top()) + 390 + 225);
    // The on-farm and off-farm frames get the same top, 330 below the box, so both follow it when
    // the colour line moves it.
    fraOnFarm->Top(chkOnFarm->Top() + 330);
    fraOffFarm->Top(chkOnFarm->Top() + 330);

    // This writes to the database during set-up, in a transaction of its own. The changes to the
    // males therefore stand even when the user leaves at the welcome without saving a single code.
    UpgradeOverAgeMales();
    ShowAnimalDetail(0, true, true);

    // Replaces the full width from LayoutFullGrid to make room for the animal panel. The frame's
    // width below is the larger of two figures: the grid with a margin of 150 on both sides, here
    // 7100, or the distance to the panel less a gap of 90.
    msgStock->Width(6800);
    // The panel stands beside the grid's frame, not over it.
    fraStock->Width(std::max(msgStock->Left() + msgStock->Width() + 150, fraFullAniSummary->Left() - fraStock->Left() - 90));
    cmdCommit->Enabled(false);
    cmdCommit->Caption(QStringLiteral("&Save All"));

    dtpOffFarm->Value(vb::Variant(g.g_dtmToday));
    cboDestination->Text(QString());
    // The list of destinations is loaded only with a move book level above 0; otherwise the combo
    // is switched off and stays without a list.
    if (g.g_intMoveBookLevel > 0) {
        QString exclude = QStringLiteral("D~VTO");
        xavora::pf->LoadCustomers(rsDestinations, QStringLiteral("B"), false, vb::Variant(), exclude);
        ulvcboDestination->ListField(QStringLiteral("NABusName"));
        ulvcboDestination->DAORecordset(rsDestinations);
        ulvcboDestination->Data_Group(1);
        ulvcboDestination->STR1stAmendParam(QStringLiteral("B"));
        ulvcboDestination->MaxLen(35);
    } else {
        ulvcboDestination->Enabled(false);
    }
    ulvcboDestination->CapsOnly(false);
    std::shared_ptr<jet::ado::Recordset> reasons;
    VarSet::LoadExitReasons(reasons);
    ulvcboReason->ListField(QStringLiteral("FullDescription"));
    ulvcboReason->ADORecordset(reasons);
    // The first reason is preselected. The count is checked first because an empty list has no
    // entry 0 to select.
    if (cboReason->ListCount() > 0) cboReason->ListIndex(0);
    std::shared_ptr<jet::ado::Recordset> comments;
    Vorlen::LoadRecentComments(comments, g.g_dtmToday, 0, 12, QStringLiteral("B"), true, false);
    ulvcboComment->ListField(QStringLiteral("UsageComment"));
    ulvcboComment->ADORecordset(comments);
    cboComment->Text(QString());

    fraIntro->Left(90);
    fraIntro->Visible(true);
    fraIntro->Enabled(true);
    fraIntro->ZOrder(0);
    fraStock->Enabled(false);
    // Behind the welcome nothing else shows until Continue.
    fraStock->Visible(false);
    fraFullAniSummary->Visible(false);
    cmdContinue->Enabled(true);
    // These stay off while the welcome shows, so nothing can be saved or printed from a grid that
    // is not loaded. cmdContinue_Click turns them on again, except cmdDelete.
    for (forms::Control* c : std::initializer_list<forms::Control*>{cmdAbandon, cmdCommit, cmdDelete, cmdHelp, cmdPrint})
        c->Enabled(false);
    return true;
}

void frmDataEntry::cmdContinue_Click()
{
    RunGuarded(QStringLiteral("cmdContinue_Click"), [this] {
        // Returning straight after the unload keeps the code below from loading data and changing
        // controls on a form that is closing.
        if (blnIntroOnly) {
            forms::Unload(*this);
            return;
        }
        // The grid is filled while its frame is still hidden, so the rows are in place by the time
        // the frame appears further down.
        LoadGrid(false, true);
        // The frame is moved far off the form as well as hidden and disabled, so it cannot cover
        // the grid or take the focus.
        fraIntro->Left(-20000000);
        fraIntro->Visible(false);
        fraIntro->Enabled(false);
        fraSel3->Enabled(true);
        fraStock->Visible(true);
        fraStock->Enabled(true);
        fraFullAniSummary->Visible(true);
        for (forms::Control* c : std::initializer_list<forms::Control*>{cmdAbandon, cmdCommit, cmdHelp, cmdPrint})
            c->Enabled(true);
        // Deleting has no part in this mode, so the button stays off after the welcome too.
        cmdDelete->Enabled(false);
    });
}

// Finds the number for the next unnamed service bull by reading the numbers already used in the
// item descriptions. UpgradeOverAgeMales asks once and then counts on by itself, so the items it
// adds are not looked up again. Descriptions ending in 9 and 10 give 11.
std::int32_t frmDataEntry::NextServiceBullNumber()
{
    // The numbers after "SERVICE BULL " compared as numbers: 10 comes after 9.
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT Mid(Deadstock.DSDesc,14) AS BullNo FROM Deadstock "
                       "WHERE UCase(Left(Deadstock.DSDesc,13)) = 'SERVICE BULL ' AND Deadstock.DSDesc <> 'SERVICE BULL ' "
                       "AND IsNumeric(Mid(Deadstock.DSDesc, 14))"),
        jet::dbOpenSnapshot);
    double highest = 0;
    // Tells "no row yet" from a highest number of 0, so the first number read is accepted whatever
    // its sign and an empty result can be told apart at the end.
    bool any = false;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const double n = vb::CDbl(rs->Fields(QStringLiteral("BullNo")).Value());
        if (!any || n > highest) highest = n;
        any = true;
    }
    rs->Close();
    // A fraction is cut off before adding one, so 7.5 leads to 8. With no numbered description the
    // count starts at 1.
    return any ? static_cast<std::int32_t>(vb::Fix(highest)) + 1 : 1;
}

// Looks for living males without a code that are older than 29 months. Those of sex "S" become
// "B", and each one without an item of type ZI gets one. All of them are changed in one
// transaction under the program's lock, so a failure on one animal undoes the others.
void frmDataEntry::UpgradeOverAgeMales()
{
    auto& g = *xavora::g;
    const QString subQuery = QStringLiteral("TEMP_OVERAGE_STEERS_SUBQ") + g.g_strPCID;
    const QString query = QStringLiteral("TEMP_OVERAGE_STEERS_Q") + g.g_strPCID;
    const dataentry::TempQueriesDropped drop(subQuery, query);
    auto sel = Animal_Functions::NewAnimalSelection();
    // A query left over from an earlier run would make CreateQueryDef fail on the duplicate name,
    // so both names are cleared first.
    xavora::DAO_ADO->DBDeleteTempQuery(subQuery);
    xavora::DAO_ADO->DBDeleteTempQuery(query);

    jet::RecordsetPtr groups;
    QString bullType = QStringLiteral("ZI");
    xavora::pf->LoadLSGroups(groups, bullType);
    // With no group on file the new items get group 0.
    const vb::Variant bullGroup = groups && !groups->EOF_() ? groups->Fields(QStringLiteral("SLGNo")).Value() : vb::Variant(0);
    std::int32_t nextBull = NextServiceBullNumber();

    sel->SubQueryName = subQuery;
    sel->Selection->LSIDType = strEnterpriseType;
    sel->Selection->NoMgtCode = true;
    sel->Selection->RealSex = QStringLiteral("M");
    sel->Selection->Status = ASL_ALIVE;
    sel->Selection->DUZRelevantCows = strIntroMode == QLatin1String("R");
    g.DBDll->CreateQueryDef(query, sel->sql());
    // The left join keeps males that have no item yet; their DSIDNo comes back null, which the
    // loop uses as the sign to add one. The age test is strict: 29 months stays out, 30 is in.
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
        QStringLiteral("SELECT TQ.XLSIDNo, TQ.XLSName, TQ.Sex, Deadstock.DSIDNo FROM [") + query +
            QStringLiteral("] AS TQ LEFT JOIN Deadstock ON (TQ.XLSIDNo = Deadstock.DSAddInfo1 AND Deadstock.DSIDType = 'ZI') "
                           "WHERE TQ.AgeInMonths > 29"),
        jet::dbOpenSnapshot);
    // With nothing to change the method leaves before asking for the lock, so an ordinary start
    // does not compete for it.
    if (rs->EOF_()) {
        rs->Close();
        return;
    }
    // Only a user who may write upgrades; the lock itself ignores the reporting-only flag.
    if (g.g_blnRPT || !xavora::pf->LockControl(QStringLiteral("Upgrading Males"), QString(), false, true)) {
        rs->Close();
        return;
    }
    const vb::Variant tradNom = xavora::pf->GetSTField(QStringLiteral("ZI"), QStringLiteral("STTradNom"));
    g.DBDll->BeginTrans();
    try {
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t id = vb::CLng(rs->Fields(QStringLiteral("XLSIDNo")).Value());
            // The two steps are independent. A male that is already "B" skips this one but can
            // still need an item.
            if (vb::NzStr(rs->Fields(QStringLiteral("Sex")).Value()).trimmed() == QLatin1String("S")) {
                std::vector<vb::Variant> fields;
                // The whole record is read into the array, one field is changed and the array is
                // handed back, so the other fields keep the values just read.
                Data_Handling::LoadLSIDtoArray(id, fields);
                fields[IndividualAnimalStatusModule::lsfSex] = QStringLiteral("B");
                IndividualAnimalStatusModule::AmendLSRecord(fields, id);
            }
            if (vb::NzStr(rs->Fields(QStringLiteral("DSIDNo")).Value()).isEmpty()) {
                QString desc = vb::NzStr(rs->Fields(QStringLiteral("XLSName")).Value()).trimmed();
                // A named animal lends its name to the item. The counter moves on only when a
                // number is used, so unnamed animals are numbered without gaps: with a start of 4,
                // the unnamed ones in a run of unnamed, named, unnamed get 4 and 5.
                if (desc.isEmpty()) desc = QStringLiteral("Service Bull ") + QString::number(nextBull++);
                DataBase_Update_Functions::AddBullSemenItem(desc, bullGroup, id, tradNom);
            }
        }
        g.DBDll->CommitTrans();
    } catch (const vb::Error&) {
        // An error from the rollback is swallowed so that the lock is still released and the
        // recordset closed. The throw below then passes on the first error, the one that explains
        // the failure.
        try { g.DBDll->Rollback(); } catch (const vb::Error&) {}
        xavora::pf->UnlockControl();
        rs->Close();
        throw;
    }
    xavora::pf->UnlockControl();
    rs->Close();
}

// Builds the list of living females without a code and binds it to the grid. The selection is
// saved as a query first, so that the statement below can join it to Livestock and, when colours
// are in use, to the colour table.
void frmDataEntry::LoadMgtCodeGrid()
{
    auto& g = *xavora::g;
    xavora::DAO_ADO->DBDeleteTempQuery(MgtSelectionQueryName());
    xavora::DAO_ADO->DBDeleteTempQuery(MgtBaseQueryName());
    // The destructor drops both queries however the method ends, by an error too. As it runs last,
    // binding and formatting are finished by then.
    struct Drop {
        frmDataEntry* f;
        ~Drop()
        {
            xavora::DAO_ADO->DBDeleteTempQuery(f->MgtBaseQueryName());
            xavora::DAO_ADO->DBDeleteTempQuery(f->MgtSelectionQueryName());
        }
    } drop{this};
    auto sel = Animal_Functions::NewAnimalSelection();
    sel->SubQueryName = MgtSelectionQueryName();
    sel->Selection->LSIDType = strEnterpriseType;
    sel->Selection->NoMgtCode = true;
    sel->Selection->RealSex = QStringLiteral("F");
    sel->Selection->Status = ASL_ALIVE;
    sel->Selection->DUZRelevantCows = strIntroMode == QLatin1String("R");
    sel->Returns->LactNo = sel->Returns->LastFertilityDate = sel->Returns->DueDate = sel->Returns->LastCalved = true;
    g.DBDll->CreateQueryDef(MgtBaseQueryName(), sel->sql());
    // The fields must stand in the same order as the columns in FormatMgtCodeGrid, which gives
    // each key its position by counting. The calving day and the lactation number are each
    // selected twice: one copy stays as stored and the other can change, and WriteCalvings
    // compares the two.
    QString sql = QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSEarTag, TQ.XLSEarTagSort, TQ.AgeInDays, TQ.AgeInMonths, "
                                 "TQ.LactNo AS LactNoStored, TQ.LastCalvedDateSort, TQ.LastCalvedDateSort AS LastCalvedDay, ");
    if (g.g_blnBColours) sql += QStringLiteral("colour.ClrDesc, ");
    sql += QStringLiteral("TQ.LastCalvedDate, TQ.LactNo, Livestock.LSMgtCode FROM ");
    const QString joined = QStringLiteral("[") + MgtBaseQueryName() +
                           QStringLiteral("] AS TQ LEFT JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo");
    // Jet wants the first join in brackets when a second one follows, so they are added only
    // together with the colour table.
    sql += g.g_blnBColours ? QStringLiteral("(") + joined + QStringLiteral(") LEFT JOIN colour ON colour.ClrCode = Livestock.LSColour")
                           : joined;
    sql += QStringLiteral(" ORDER BY TQ.XLSEarTagSort");
    rsGrid = g.DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    msgStock->FixedCols(0);
    ulvmsgStock->AllowSort(false);
    msgStock->MergeCells(2);
    BindGrid(rsGrid);
    FormatMgtCodeGrid();
}

void frmDataEntry::FormatMgtCodeGrid()
{
    const QuietGrid quiet(msgStock);
    auto& g = *xavora::g;
    blnLoadingGrid = true;
    struct Column {
        const char* key;
        const char* heading;
        long width;
        long alignment;
    };
    // A width of 0 hides a column that the code still reads, such as the animal's number or the
    // stored values.
    std::vector<Column> columns{{"LSIDNo", "", 0, 1},           {"LSEarTag", "Eartag", 1900, 1},
                                {"LSEarTagSort", "", 0, 1},     {"AgeInDays", "Age", 400, 7},
                                {"AgeInMonths", "Age", 400, 7}, {"LactNoStored", "", 0, 1},
                                {"LastCalvedDateSort", "", 0, 1},
                                // The day the Calved cell stands for (0: none), which
                                // the commit stores.
                                {"LastCalvedDay", "", 0, 1}};
    // Added under the same flag as the field in the query. It moves the columns behind it: Calved
    // is at position 8 without colours and 9 with them, so positions are looked up by key and not
    // written as numbers.
    if (g.g_blnBColours) columns.push_back({"ClrDesc", "", 0, 1});
    columns.push_back({"LastCalvedDate", "Calved", 900, 4});
    columns.push_back({"LactNo", "Lact No", 800, 7});
    columns.push_back({"LSMgtCode", "Code", 1000, 1});
    dicCols = std::make_shared<vb::Dictionary>();
    for (std::size_t i = 0; i < columns.size(); ++i)
        dicCols->Add(QString::fromLatin1(columns[i].key), static_cast<std::int32_t>(i));
    msgStock->Cols(static_cast<long>(columns.size()));
    msgStock->Row(0);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const long c = static_cast<long>(i);
        msgStock->ColWidth(c, columns[i].width);
        msgStock->TextMatrix(0, c, QLatin1String(columns[i].heading));
        msgStock->ColAlignmentFixed(c, columns[i].alignment);
        msgStock->ColAlignment(c, columns[i].alignment);
    }
    xavora::pf->DoCellAlignment(*msgStock);
    const long calvedCol = ColOf(QStringLiteral("LastCalvedDate"));
    const long lactCol = ColOf(QStringLiteral("LactNo"));
    const long codeCol = ColOf(QStringLiteral("LSMgtCode"));
    // With no animals one row is added and the same text put into all its cells, so that merging
    // shows it as a single line. The text is not numeric, which is how the loops over the rows,
    // the ones that save included, know to pass over it.
    if (msgStock->Rows() <= msgStock->FixedRows()) {
        msgStock->Rows(msgStock->FixedRows() + 1);
        const long r = msgStock->FixedRows();
        for (long c = 0; c <= codeCol; ++c) msgStock->TextMatrix(r, c, QStringLiteral("No Animals Found"));
        msgStock->Row(r);
        for (long c = 0; c <= codeCol; ++c) {
            msgStock->Col(c);
            msgStock->CellAlignment(1);
        }
        msgStock->MergeRow(r, true);
        msgStock->RowData(r, 1);
        msgStock->FixedCols(0);
    } else {
        ulvmsgStock->PartialAmend(true);
        const vb::Date today = g.g_dtmToday;
        // Counting months from year 0 makes the difference between two dates a plain subtraction,
        // across a year end as well.
        const long thisMonth = vb::Year(today) * 12 + vb::Month(today);
        const long sortCol = ColOf(QStringLiteral("LastCalvedDateSort"));
        const long dayCol = ColOf(QStringLiteral("LastCalvedDay"));
        for (long r = msgStock->FixedRows(); r < msgStock->Rows(); ++r) {
            if (!vb::IsNumeric(vb::Variant(msgStock->TextMatrix(r, 0)))) continue;
            const QString stored = msgStock->TextMatrix(r, sortCol).trimmed();
            // A blank or null date counts as 0, meaning not calved, and a time of day is cut off.
            const double day = vb::IsNumeric(vb::Variant(stored)) ? vb::Fix(vb::CDbl(vb::Variant(stored))) : 0;
            // Writes the whole day back over the bound value, so that an untouched row compares
            // equal with its stored day at the commit.
            msgStock->TextMatrix(r, dayCol, QString::number(day, 'f', 0));
            msgStock->TextMatrix(r, calvedCol,
                                 day == 0 ? QString() : vb::Format(vb::Variant(vb::Date(day)), CalvedDateFormat()));
            bool locked = false;
            if (day != 0) {
                const vb::Date d(day);
                // Only calendar months count, not days. In October 2024, a calving on 31 January
                // 2024 is 9 months back and locked, while one on 31 December 2023 is 10 months
                // back and can be changed. A date in the future gives a negative difference and is
                // locked as well.
                locked = thisMonth - (vb::Year(d) * 12 + vb::Month(d)) <= 9;
            }
            if (locked) {
                // A locked row takes its code from the lactation column instead of the Calved
                // column, and the grey cell shows the user that the date is fixed.
                msgStock->RowData(r, forms::EditableColumnsCode(lactCol));
                msgStock->setCellBackColor(r, calvedCol, forms::vbButtonFace);
            } else {
                msgStock->RowData(r, forms::EditableColumnsCode(calvedCol));
            }
        }
        // The columns before Calved become fixed, and the cursor then moves to Calved as the first
        // one that is not.
        msgStock->FixedCols(calvedCol);
        ulvmsgStock->SortColumn_DataAlreadySorted(QString::number(ColOf(QStringLiteral("LSEarTag"))));
        msgStock->Col(msgStock->FixedCols());
    }
    ShowAgeColumn(false);
    // The list holds pairs, a shown column followed by the hidden one with its sortable value.
    // Without colours it reads "1,2,8,6": ear tag by its sort form, calved date by its day number.
    ulvmsgStock->SortLinks(QStringList{QString::number(ColOf(QStringLiteral("LSEarTag"))),
                                       QString::number(ColOf(QStringLiteral("LSEarTagSort"))), QString::number(calvedCol),
                                       QString::number(ColOf(QStringLiteral("LastCalvedDateSort")))}
                               .join(QLatin1Char(',')));
    msgStock->Row(msgStock->FixedRows());
    blnLoadingGrid = false;
}

// Stores the code of each animal row, whether it was changed or not. It opens no transaction
// itself and relies on CommitMgtCodes to run it inside one.
void frmDataEntry::WriteMgtCodes()
{
    auto& g = *xavora::g;
    const long idCol = ColOf(QStringLiteral("LSIDNo"));
    const long codeCol = ColOf(QStringLiteral("LSMgtCode"));
    for (long r = msgStock->FixedRows(); r < msgStock->Rows(); ++r) {
        const QString id = msgStock->TextMatrix(r, idCol);
        if (!vb::IsNumeric(vb::Variant(id))) continue;
        // The typed code goes in as the field's value, never into the statement.
        jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
            QStringLiteral("SELECT LSIDNo, LSMgtCode FROM Livestock WHERE LSIDNo = ") +
                QString::number(vb::CLng(vb::Variant(id))),
            jet::dbOpenDynaset);
        // An animal that has gone from the table since the grid was loaded stops the whole commit
        // here, rather than being passed over with its code lost.
        if (rs->EOF_()) vb::Raise(3021, QStringLiteral("frmDataEntry"), QStringLiteral("No current record."));
        rs->Edit();
        rs->Fields(QStringLiteral("LSMgtCode")).SetValue(msgStock->TextMatrix(r, codeCol));
        rs->Update();
        rs->Close();
    }
}

// Handles only rows whose calving day or lactation number differs from the stored copy. For those
// it deletes the animal's calvings and writes the list from calvingsOf in their place, so it needs
// the surrounding transaction: a failure between the two steps would otherwise leave the animal
// without calvings.
void frmDataEntry::WriteCalvings()
{
    auto& g = *xavora::g;
    const std::int32_t calvingItem = xavora::pf->GetDSFixedNo(QStringLiteral("B"), QStringLiteral("B"));
    std::int32_t operatorNAID = 0;
    // The effective user is entered as operator when one is set and it is not the home record.
    // Failing that, the first customer of type "O" is taken, and with none on file the number
    // stays 0.
    if (g.g_lngEffectiveUserNAID > 0 && g.g_lngEffectiveUserNAID != g.g_lngHomeNAID) {
        operatorNAID = g.g_lngEffectiveUserNAID;
    } else {
        jet::RecordsetPtr ops;
        xavora::pf->LoadCustomers(ops, QStringLiteral("O"));
        if (ops && !ops->EOF_()) operatorNAID = vb::CLng(ops->Fields(QStringLiteral("NAID")).Value());
    }
    // One array serves all the records. The entries set here stay the same, while 3 and 4 are set
    // again for each animal and 7 and 8 for each calving.
    Data_Handling::UsageArray usage = Data_Handling::NewUsageArray();
    usage[1] = QStringLiteral("ZZ");
    usage[2] = calvingItem;
    usage[5] = QStringLiteral("U");
    usage[10] = 1;
    usage[11] = QStringLiteral("Pemble Setup Calving");
    usage[13] = operatorNAID;

    const long idCol = ColOf(QStringLiteral("LSIDNo"));
    const long calvedDayCol = ColOf(QStringLiteral("LastCalvedDay"));
    const long calvedSortCol = ColOf(QStringLiteral("LastCalvedDateSort"));
    const long lactCol = ColOf(QStringLiteral("LactNo"));
    const long lactStoredCol = ColOf(QStringLiteral("LactNoStored"));
    const auto dayIn = [this](long r, long c) {
        const QString t = msgStock->TextMatrix(r, c).trimmed();
        return vb::IsNumeric(vb::Variant(t)) ? vb::Fix(vb::CDbl(vb::Variant(t))) : 0.0;
    };
    for (long r = msgStock->FixedRows(); r < msgStock->Rows(); ++r) {
        const QString idText = msgStock->TextMatrix(r, idCol);
        if (!vb::IsNumeric(vb::Variant(idText))) continue;
        // The day under the Calved cell's text, as read from the typing.
        const double calvedDay = dayIn(r, calvedDayCol);
        const double storedDay = dayIn(r, calvedSortCol);
        // Days are compared as whole numbers but lactation numbers as trimmed text, so emptying a
        // stored 2 counts as a change, and so does typing 02 over it.
        bool changed = calvedDay != storedDay;
        if (!changed)
            changed = msgStock->TextMatrix(r, lactStoredCol).trimmed() != msgStock->TextMatrix(r, lactCol).trimmed();
        if (!changed) continue;
        const std::int32_t id = vb::CLng(vb::Variant(idText));
        // Limited to the calving item, so the animal's other usage records stay. dbFailOnError
        // turns a failed delete into an error that stops the commit.
        g.DBDll->Execute(QStringLiteral("DELETE * FROM Usage WHERE UseLSID = ") + QString::number(id) +
                             QStringLiteral(" AND UseDSID = ") + QString::number(calvingItem),
                         jet::dbFailOnError);
        if (xavora::pf->GetRealSex(id) != QLatin1String("F")) continue;
        usage[3] = xavora::pf->GetLSField(id, QStringLiteral("LSIDType"));
        usage[4] = id;
        const vb::Date dob = vb::CDate(xavora::pf->GetLSField(id, QStringLiteral("LSDOB")));
        // An emptied lactation number counts as 0.
        const QString lactText = msgStock->TextMatrix(r, lactCol).trimmed();
        const long n = vb::IsNumeric(vb::Variant(lactText)) ? vb::CLng(vb::Variant(lactText)) : 0;
        for (const vb::Date d : calvingsOf(calvedDay, n, dob, g.g_dtmToday)) {
            usage[7] = d;
            usage[8] = d;
            try {
                Data_Handling::CreateSimpleUsageRecord(usage, nullptr, false, false, false, nullptr, false, nullptr,
                                                       false, true);
            } catch (vb::Error& e) {
                // The number is changed on the caught error itself and the same error goes on, so
                // its text is kept while CommitMgtCodes can tell this failure from others.
                e.number = kCalvingFailed;
                throw;
            }
        }
        // A heifer that has calved is a cow.
        Animal_Functions::TakeDamSexAfterBirth(id);
    }
}

// Saves codes and calvings together and closes the form only when both went through. After a
// failure the form stays open with the entries still in the grid.
void frmDataEntry::CommitMgtCodes()
{
    auto& g = *xavora::g;
    const bool written = RunCommitTransaction(
        QString(),
        [this] {
            WriteMgtCodes();
            WriteCalvings();
        },
        [this, &g](const vb::Error& e) {
            // A failed calving gets a message of its own; other errors are answered here with a
            // beep. In both cases the focus goes to cmdAbandon.
            if (e.number == kCalvingFailed)
                modResize::MsgBoxCenterOnForm(QStringLiteral("Error Adding Calvings!"), forms::vbExclamation,
                                              g.g_strProgName);
            else
                forms::Beep();
            FocusOn(cmdAbandon);
        });
    if (!written) return;
    // Cleared before the unload, so that the closing form no longer counts as having unsaved
    // entries.
    blnDataChanged = false;
    g.g_strLastAmendedItem = QStringLiteral("MCODE");
    forms::Unload(*this);
}
