// The set-up wizard's three-page layout: address, data-set configuration with
// the choice of modules, program options (see frmSetUp.h).
#include "app/config/frmSetUp.h"

#include "app/Globals.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Colors.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/rtf/RichTextBox.h"

#include <QTreeWidget>

namespace {

// Builds the wizard's data-set page, decides which modules may be ticked and opens the last page
// to match. kSetUpModules ties a module key to its place in the option string; the level found
// there ghosts or ticks the row. Two lists share one spot: lvOptions, which can be edited, and
// lvFalseOptions, a disabled mirror shown for Normal. Clicks and keys change a tick first and then
// call ModuleTickChanged, which may take it back; m_inTickRule keeps that rule from running inside
// itself or a refill. An unfilled list counts as nothing ticked.
struct SetUpModule {
    const char* key;
    const char* text;
    const char* icon;
    int position;   // in the option string
};

// In the order they are listed.
const SetUpModule kSetUpModules[] = {
    {"ACC", "Accounts", "ACClosedFolder", PSC_ACCOUNTS},
    {"DB", "Customer Database", "ACClosedFolder", PSC_DATABASE},
    {"CD", "Contractors Diary", "ACClosedFolder", PSC_CONTRACTORS},
    {"LMA", "Ledger Management", "ACClosedFolder", PSC_LEDGER_MANAGEMENT},
    {"SOP", "Order Processing", "ACClosedFolder", PSC_ORDERPROCESSING},
    {"RS", "Retail Sales", "ACClosedFolder", 52},
    {"FM", "Arable", "FMClosedFolder", PSC_FIELD},
    {"BM", "Cattle", "BMClosedFolder", PSC_BOVINE},
    {"SM", "Sheep", "SMClosedFolder", PSC_SHEEP},
    {"PR", "Payroll", "STClosedFolder", PSC_PAYROLL},
};

// The order carries meaning: FillModuleLists walks it, and the last module with a level keeps the
// tick. With levels for SOP and CD, SOP is ticked first, then CD is ticked and SOP unticked.
const QStringList& setUpExclusiveGroup()
{
    static const QStringList group{QStringLiteral("SOP"), QStringLiteral("RS"), QStringLiteral("CD"),
                                   QStringLiteral("LMA")};
    return group;
}

// Compares item pointers over the whole tree; null when the item has no row in this view.
QTreeWidgetItem* setUpTreeItem(forms::ListView& view, const forms::ListItem* item)
{
    for (QTreeWidgetItemIterator it(view.tree()); *it; ++it)
        if (view.itemOf(*it) == item) return *it;
    return nullptr;
}

void setUpItemColour(forms::ListView& view, const forms::ListItem* item, long colour)
{
    if (QTreeWidgetItem* t = setUpTreeItem(view, item)) t->setForeground(0, forms::ToQColor(colour));
}

} // namespace

// Must run before wirePageEvents, which attaches its handlers through the control pointers set
// here.
void frmSetUp::buildDataSetPage()
{
    fraDataSetOpts = Add<forms::Frame>(QStringLiteral("fraDataSetOpts"));
    fraDataSetOpts->Caption(QStringLiteral("Data Set Configuration"));
    // Parked far to the left, disabled and hidden, so the page takes no focus until it is shown.
    fraDataSetOpts->Move(-20000, 60, 7650, 5300);
    fraDataSetOpts->Enabled(false);
    fraDataSetOpts->Visible(false);
    lblDSNT = Add<forms::Label>(QStringLiteral("lblDSNT"), fraDataSetOpts);
    lblDSNT->Caption(QStringLiteral("Data Set Name"));
    lblDSNT->Move(240, 405, 1455, 255);
    txtDSNT = Add<forms::TextBox>(QStringLiteral("txtDSNT"), fraDataSetOpts);
    txtDSNT->MaxLength(16);
    txtDSNT->Move(1800, 360, 1935, 315);
    lblSetup3 = Add<forms::Label>(QStringLiteral("lblSetup"), fraDataSetOpts, 3);
    lblSetup3->Caption(QStringLiteral("The name to identify this data in Orvex."));
    lblSetup3->Move(3840, 405, 3645, 255);
    rtbDataSetMsg = Add<forms::RichTextBox>(QStringLiteral("rtbDataSetMsg"), fraDataSetOpts);
    rtbDataSetMsg->Move(240, 780, 7170, 855);
    rtbDataSetMsg->Locked(true);
    rtbDataSetMsg->TabStop(false);
    fraOptions = Add<forms::Frame>(QStringLiteral("fraOptions"), fraDataSetOpts);
    fraOptions->BorderStyle(0);
    fraOptions->Move(240, 1740, 7170, 3420);
    optNormal = Add<forms::OptionButton>(QStringLiteral("optNormal"), fraOptions);
    optNormal->Caption(QStringLiteral("Normal (All Purchased Modules)"));
    optNormal->FontBold(true);
    optNormal->Move(0, 0, 3495, 315);
    optSpecial = Add<forms::OptionButton>(QStringLiteral("optSpecial"), fraOptions);
    optSpecial->Caption(QStringLiteral("Special"));
    optSpecial->FontBold(true);
    optSpecial->Move(3600, 0, 1455, 315);
    // Both lists take the same rectangle and start hidden; the two option click handlers show one
    // and hide the other.
    lvOptions = Add<forms::ListView>(QStringLiteral("lvOptions"), fraOptions);
    lvOptions->Checkboxes(true);
    lvOptions->Move(0, 420, 7170, 3000);
    lvOptions->Visible(false);
    lvFalseOptions = Add<forms::ListView>(QStringLiteral("lvFalseOptions"), fraOptions);
    lvFalseOptions->Checkboxes(true);
    lvFalseOptions->Move(0, 420, 7170, 3000);
    lvFalseOptions->Visible(false);
    lvFalseOptions->Enabled(false);
    for (forms::ListView* lv : {lvOptions, lvFalseOptions})
        lv->ColumnHeaders().Add(0, QStringLiteral("Module"), QStringLiteral("Module"), 6800);
}

void frmSetUp::wirePageEvents()
{
    optNormal->Click = [this] { optNormal_Click(); };
    optSpecial->Click = [this] { optSpecial_Click(); };
    // Enter goes straight to cmdAbandon, as the list shown for Normal is disabled and offers
    // nothing to stop at. Zeroing the key marks it as used up.
    optNormal->KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != 13) return;
        KeyAscii = 0;
        cmdAbandon->SetFocus();
    };
    optSpecial->KeyPress = [](int& KeyAscii) {
        if (KeyAscii != 13) return;
        KeyAscii = 0;
        Public_Functions::DoSendKeys(QStringLiteral("{Tab}"));
    };
    for (forms::Control* c : std::initializer_list<forms::Control*>{optNormal, optSpecial, txtDSNT})
        c->GotFocus = [this, c] { ValidatePreceding(c); };

    lvOptions->ItemClick = [this](forms::ListItem* item) {
        if (!item) return;
        // Set by the arrow and page keys below: the selection they move also arrives here as an
        // item click, and without the flag moving through the list would flip ticks.
        if (m_skipNextClick) {
            m_skipNextClick = false;
            return;
        }
        item->Checked(!item->Checked());
        ModuleTickChanged(item);
    };
    lvOptions->KeyDown = [this](int& KeyCode, int) {
        forms::ListItem* item = lvOptions->SelectedItem();
        switch (KeyCode) {
        case forms::vbKeyReturn:
            Public_Functions::DoSendKeys(QStringLiteral("{TAB}"));
            break;
        case forms::vbKeyPageUp:
        case forms::vbKeyPageDown:
        case forms::vbKeyUp:
        case forms::vbKeyDown:
            m_skipNextClick = true;
            break;
        // N acts on a ticked row alone. If the rule refuses because this was the last tick, the
        // tick is put back and the selection still moves down.
        case 78:   // N
            if (item && item->Checked()) {
                item->Checked(false);
                ModuleTickChanged(item);
                KeyCode = 0;
                Public_Functions::DoSendKeys(QStringLiteral("{DOWN}"));
            }
            break;
        // Y on a ghosted row sets the tick, ModuleTickChanged takes it off again with a beep, and
        // the selection still moves on.
        case 89:   // Y
            if (item && !item->Checked()) {
                item->Checked(true);
                ModuleTickChanged(item);
                KeyCode = 0;
                Public_Functions::DoSendKeys(QStringLiteral("{DOWN}"));
            }
            break;
        default:
            break;
        }
    };
    // Y and N never move the selection to an item by its first letter.
    lvOptions->KeyPress = [](int& KeyAscii) {
        if (KeyAscii == 'Y' || KeyAscii == 'y' || KeyAscii == 'N' || KeyAscii == 'n') KeyAscii = 0;
    };
}

// A key outside the table gives 0, the same as a module without a level, so markModule would ghost
// it.
long frmSetUp::moduleLevel(const QString& key) const
{
    for (const SetUpModule& m : kSetUpModules)
        if (key == QLatin1String(m.key))
            return xavora::pf->TranslateParamString(xavora::g->g_strOptionsAllowed, m.position);
    return 0;
}

// Ghosting is read from the item's Tag, N for ghosted, and not from its colour. A null item counts
// as not ghosted.
bool frmSetUp::ModuleGhosted(const forms::ListItem* item) { return item && item->Tag() == QLatin1String("N"); }

// Lifting the ghosting leaves the tick as it was, so callers set it themselves afterwards. The
// colour goes through lvOptions, so an item of the mirror must not be passed.
void frmSetUp::setGhosted(forms::ListItem* item, bool ghosted)
{
    item->Tag(ghosted ? QStringLiteral("N") : QString());
    setUpItemColour(*lvOptions, item, ghosted ? forms::vbButtonFace : forms::vbButtonText);
    if (ghosted) item->Checked(false);
}

void frmSetUp::markModule(forms::ListItem* item, long level)
{
    if (level < 1) {
        setGhosted(item, true);
    } else {
        setGhosted(item, false);
        item->Checked(true);
    }
}

forms::ListItem* frmSetUp::addModule(forms::ListView& list, const QString& key, const QString& text)
{
    forms::ListItem* item = list.ListItems().Add(0, key, text);
    for (const SetUpModule& m : kSetUpModules)
        if (key == QLatin1String(m.key)) item->SmallIcon(QString::fromLatin1(m.icon));
    return item;
}

// Rebuilds lvOptions from the levels, so ticks made by hand are lost; with blnMirror the result is
// copied to lvFalseOptions too.
void frmSetUp::FillModuleLists(bool blnMirror)
{
    // Held for the whole refill, so that no tick set here is judged by ModuleTickChanged while the
    // list is half built.
    m_inTickRule = true;
    lvOptions->ListItems().Clear();
    auto textOf = [](const QString& key) {
        for (const SetUpModule& m : kSetUpModules)
            if (key == QLatin1String(m.key)) return QString::fromLatin1(m.text);
        return QString();
    };
    // The whole exclusive group must be listed before the loop below, which unticks the other
    // members by key.
    for (const char* k : {"ACC", "DB", "CD", "LMA", "SOP", "RS"}) addModule(*lvOptions, QString::fromLatin1(k), textOf(QString::fromLatin1(k)));
    auto item = [this](const QString& key) { return lvOptions->ListItems().Item(key); };
    markModule(item(QStringLiteral("ACC")), moduleLevel(QStringLiteral("ACC")));
    // At most one of the exclusive group: the last of this order with a level.
    for (const QString& k : setUpExclusiveGroup()) {
        const long level = moduleLevel(k);
        if (level < 1) {
            setGhosted(item(k), true);
            continue;
        }
        setGhosted(item(k), false);
        item(k)->Checked(true);
        // Members without a level are left out here, since setGhosted clears their tick on their
        // own turn.
        for (const QString& other : setUpExclusiveGroup())
            if (other != k && moduleLevel(other) > 0) item(other)->Checked(false);
    }
    markModule(item(QStringLiteral("DB")), moduleLevel(QStringLiteral("DB")));
    for (const char* k : {"FM", "BM", "SM", "PR"}) {
        const QString key = QString::fromLatin1(k);
        markModule(addModule(*lvOptions, key, textOf(key)), moduleLevel(key));
    }
    if (blnMirror) {
        lvFalseOptions->ListItems().Clear();
        for (const SetUpModule& m : kSetUpModules) {
            const QString key = QString::fromLatin1(m.key);
            forms::ListItem* mirror = addModule(*lvFalseOptions, key, QString::fromLatin1(m.text));
            // Read after the exclusive rule has run, so the mirror shows its outcome. An unticked
            // row gets the N tag but keeps the normal text colour.
            const bool ticked = item(key)->Checked();
            mirror->Checked(ticked);
            mirror->Tag(ticked ? QString() : QStringLiteral("N"));
            setUpItemColour(*lvFalseOptions, mirror, forms::vbButtonText);
        }
    }
    m_inTickRule = false;
}

// Under Normal the mirror answers, otherwise lvOptions. The count is tested first, so a list not
// yet filled gives false without a lookup by key.
bool frmSetUp::IsModuleTicked(const QString& strKey) const
{
    forms::ListView* list = optNormal->Value() ? lvFalseOptions : lvOptions;
    forms::ListItem* item = list->ListItems().Count() ? list->ListItems().Item(strKey) : nullptr;
    return item && item->Checked();
}

// Reads lvOptions whichever option is chosen, because it serves ModuleTickChanged, which works on
// that list.
bool frmSetUp::AnyModuleTicked() const
{
    auto ticked = [this](const char* key) {
        forms::ListItem* item = lvOptions->ListItems().Count() ? lvOptions->ListItems().Item(QString::fromLatin1(key))
                                                               : nullptr;
        return item && item->Checked();
    };
    for (const char* k : {"ACC", "FM", "BM", "SM", "PR", "DB"})
        if (ticked(k)) return true;
    const auto& g = *xavora::g;
    if (g.g_blnCD) return ticked("CD");
    if (g.g_blnOrderProcessing) return ticked("SOP");
    if (g.g_intLMLevel > 0) return ticked("LMA");
    if (g.g_blnRetailSales) return ticked("RS");
    return false;
}

// Expects the item to hold its new state already; a refusal sets it back and beeps. Each return
// past the guard clears m_inTickRule, or later ticks would go unjudged.
void frmSetUp::ModuleTickChanged(forms::ListItem* item)
{
    if (m_inTickRule || !item) return;
    m_inTickRule = true;
    // Tested before the other rules, so that a refused tick on a ghosted row neither moves the
    // selection nor unticks a member of the exclusive group.
    if (ModuleGhosted(item)) {
        item->Checked(!item->Checked());
        forms::Beep();
        m_inTickRule = false;
        return;
    }
    lvOptions->SelectedItem(item);
    // The tick is already off when the list is asked, so finding none left means this was the last
    // one, and it goes back on.
    if (!item->Checked() && !AnyModuleTicked()) {
        item->Checked(true);
        forms::Beep();
        m_inTickRule = false;
        return;
    }
    // Ticking LMA with g_blnCD on unticks CD; LMA itself is spared by the key test. Unticking a
    // member ticks nothing in its place.
    if (item->Checked() && setUpExclusiveGroup().contains(item->Key())) {
        const auto& g = *xavora::g;
        auto untick = [&](const char* key, bool on) {
            if (item->Key() != QLatin1String(key) && on) lvOptions->ListItems().Item(QString::fromLatin1(key))->Checked(false);
        };
        untick("CD", g.g_blnCD);
        untick("RS", g.g_blnRetailSales);
        untick("SOP", g.g_blnOrderProcessing);
        untick("LMA", g.g_intLMLevel > 0);
    }
    m_inTickRule = false;
}

// Refills before showing, so Normal starts from the allowed levels again and drops what was chosen
// under Special.
void frmSetUp::optNormal_Click()
{
    lvOptions->Visible(false);
    FillModuleLists(true);
    lvFalseOptions->Visible(true);
    lvFalseOptions->ZOrder(0);
}

void frmSetUp::optSpecial_Click()
{
    lvFalseOptions->Visible(false);
    lvOptions->Visible(true);
    lvOptions->ZOrder(0);
}

// Enables the fields first and picks the focus afterwards, because the pick goes by Enabled. With
// only Payroll ticked under Special, mebNAMAFFHold, the cattle fields and both year-end pickers
// are off.
void frmSetUp::GoToProgramOptions()
{
    fraMain->Caption(QStringLiteral("Program Options"));
    showFrame(fraMain, 90);
    putAway(fraAddressDetail);
    showFrame(fraProgOpts, 100);

    auto listTicked = [this](const char* key) {
        forms::ListItem* item = lvOptions->ListItems().Count() ? lvOptions->ListItems().Item(QString::fromLatin1(key))
                                                               : nullptr;
        return item && item->Checked();
    };
    // Normal opens the field even when none of the three is ticked; under Special one of FM, BM or
    // SM is needed.
    const bool holding = listTicked("FM") || listTicked("BM") || listTicked("SM") || optNormal->Value();
    mebNAMAFFHold->Enabled(holding);
    mebNAMAFFHold->BackColor(holding ? forms::vbWindowBackground : forms::vbButtonFace);
    const bool cattle = IsModuleTicked(QStringLiteral("BM"));
    for (UlvTextBox* w : {m_wComment, m_wHerdNo, m_wAPHISHerdNo})
        if (w) w->Enabled(cattle);
    if (m_wOperator) m_wOperator->Enabled(true);
    const bool accounts = IsModuleTicked(QStringLiteral("ACC"));
    for (UlvDTPicker* w : {m_wLastYE.get(), m_wThisYE.get()}) {
        if (!w) continue;
        w->Enabled(accounts);
        w->HideContents(!accounts);
    }
    // The first enabled control in the order below wins; the button is the fallback when none of
    // them is enabled.
    forms::Control* focus = cmdAbandon;
    for (forms::Control* c : std::initializer_list<forms::Control*>{mebNAMAFFHold, txtNAComment, txtOperator,
                                                                     dtpCFLastYE, dtpCFThisYE})
        if (c->Enabled()) {
            focus = c;
            break;
        }
    putAway(fraDataSetOpts);
    cmdAbandon->Caption(QStringLiteral("&Finish"));
    cmdAbandon->Leaves(false);   // it commits now; Escape still abandons
    focus->SetFocus();
}
