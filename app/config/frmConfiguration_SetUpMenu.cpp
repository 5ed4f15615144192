// The configuration explorer's set-up pop-up menu over a stock type's row or
// area: the start-up input of existing stock and the support office's loads.
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TreeView.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

namespace {

// The stock type of the menu, from the active control: the list's selected
// row or the tree's selected area.
QString SetUpMenuStockType(frmConfiguration& f)
{
    // The two controls key their entries differently. A list key holds the two-letter type at its
    // fourth and fifth characters, so a key of "123BH" gives "BH", while a tree key holds it at
    // the third and fourth once the marker is stripped. With nothing selected, or another control
    // active, the result is empty.
    forms::Control* active = f.ActiveControl();
    if (active == f.lvListView && f.lvListView->SelectedItem())
        return f.lvListView->SelectedItem()->Key().mid(3, 2);
    if (active == f.tvTreeView && f.tvTreeView->SelectedItem())
        return frmConfiguration::StripNodeKeyMarker(f.tvTreeView->SelectedItem()->Key()).mid(2, 2);
    return QString();
}

} // namespace

bool frmConfiguration::AnimalsOfStockTypeExist()
{
    const QString type = SetUpMenuStockType(*this);
    // Rows marked 'R' do not count as existing stock. In Jet a Null LSDeleteInd fails the <> test
    // as well, so a row needs some other value there to be found.
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("Select * From [Livestock] Where [LSIDType] = ") + ulvshared::SqlQuote(type) +
            QStringLiteral(" And [LSDeleteInd] <> 'R'"),
        jet::dbOpenSnapshot);
    const bool any = !rs->EOF_();
    rs->Close();
    return any;
}

bool frmConfiguration::FixedItemUsagesExist(const QString& strStockType)
{
    // The tests on Deadstock columns drop usages without a matching Deadstock row, although the
    // join itself would keep them. One matching usage is enough for a true result.
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT Usage.UseID FROM Usage LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                       "WHERE Usage.UseLSIDType = ") +
            ulvshared::SqlQuote(strStockType) +
            QStringLiteral(" AND (Deadstock.DSFixed = 'B' OR Deadstock.DSFixed = 'D' OR Deadstock.DSIDType = 'ZI')"),
        jet::dbOpenSnapshot);
    const bool any = !rs->EOF_();
    rs->Close();
    return any;
}

// Resets the whole menu, then shows what suits the type letter, the user and the stock already
// there. Types other than F, B and S, and S with g_intSMLevel at 1 or below, get the animals
// start-up entry alone.
void frmConfiguration::ShowSetUpMenu(const QString& strLSType)
{
    // The name must be a key of m_setupEntries, because the callers use the returned pointer
    // without testing it.
    auto entry = [this](const char* name) { return m_setupEntries.value(QString::fromLatin1(name)); };
    auto set = [&](const char* name, bool visible, bool enabled) {
        forms::Menu* m = entry(name);
        m->Visible(visible);
        m->Enabled(enabled);
    };
    // mnuHide is shown before the rest are hidden and goes again only after mnuSetUpAddExist is
    // visible, so the menu has a visible entry at every moment. Keep this order when adding
    // entries.
    entry("mnuHide")->Visible(true);
    for (auto it = m_setupEntries.cbegin(); it != m_setupEntries.cend(); ++it)
        if (it.key() != QLatin1String("mnuHide")) it.value()->Visible(false);
    forms::Menu* addExist = entry("mnuSetUpAddExist");
    if (strLSType == QLatin1String("F")) {
        addExist->Caption(QStringLiteral("Start-Up Input of Fields"));
        addExist->Visible(true);
    } else {
        addExist->Caption(QStringLiteral("Start-Up Input of Animals"));
        addExist->Visible(true);
        const auto& g = *xavora::g;
        const bool office = g.g_blnUlvorOfficeUser;
        // A file in the program's own folder opens some imports to users outside the office; only
        // its presence counts, not its content.
        const bool partner = os::fileExists(os::joinPath(os::appPath(), QStringLiteral("OZRI.ULV")));
        if (strLSType == QLatin1String("B")) {
            const QString type = SetUpMenuStockType(*this);
            const bool animals = AnimalsOfStockTypeExist();
            bool dairy = false;
            // An error here leaves dairy false, so the menu still opens, with the two entries that
            // need a dairy type disabled.
            try {
                dairy = xavora::pf->IsBovTypeDairy(type);
            } catch (const vb::Error&) {
            }
            // Each row below gives visible, then enabled. For a user who is neither office nor
            // partner and a type without animals, mnuSetUpNMR is shown enabled, mnuRecordingsFile
            // is shown greyed, and the others stay hidden. A partner also sees mnuCTSImport and
            // mnuLelyImport, but greyed, since those are enabled for the office alone.
            const bool fixed = FixedItemUsagesExist(type);
            set("mnuSetUpNMR", true, !animals);
            set("mnuAddNMRRecs", office, animals && dairy && office && !fixed);
            set("mnuAddBCMSAnimals", office, office);
            set("mnuAddNIHerdAnimals", office, !animals && office);
            set("mnuAddInterherdAnimals", office || partner, !animals && (office || partner));
            set("mnuAddWestfaliaAnimals", office || partner, !animals && (office || partner));
            set("mnuGenericImport", office, office);
            set("mnuCTSImport", office || partner, office);
            set("mnuCDLImport", office || partner, !animals && (office || partner));
            set("mnuEDIDAPImport", office || partner, !animals && (office || partner));
            set("mnuLelyImport", office || partner, !animals && office);
            set("mnuGenericAnimalImport", office, !animals && office);
            set("mnuRecordingsFile", true, animals && dairy);
            set("mnuCSVMerge", office, animals && office);
        } else if (strLSType == QLatin1String("S") && g.g_intSMLevel > 1) {
            const QString type = SetUpMenuStockType(*this);
            const bool animals = AnimalsOfStockTypeExist();
            const bool diary = xavora::pf->IsAniTypeDiary(type);
            set("mnuSetupFlock", true, !animals);
            set("mnuGenericImport", office, office);
            // Here the merge entry is hidden when it does not apply, whereas for type B the office
            // sees it greyed.
            const bool merge = animals && office && !diary;
            set("mnuCSVMerge", merge, merge);
        }
    }
    addExist->Enabled(true);
    entry("mnuHide")->Visible(false);
    PopupMenu(mnuSetup);
}

// Works the type out afresh from the active control, as the menu passes nothing on. An empty type
// ends quietly; a type whose first letter is not B, S or F gets the error message.
void frmConfiguration::mnuSetUpAddExist_Click()
{
    const QString type = SetUpMenuStockType(*this);
    if (type.isEmpty()) return;
    const QString letter = type.left(1);
    if (letter != QLatin1String("B") && letter != QLatin1String("S") && letter != QLatin1String("F")) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Cannot add new animals - Unknown Animal Type"), forms::vbCritical,
                                      xavora::g->g_strProgName, this);
        return;
    }
    jet::RecordsetPtr nominal;
    Data_Handling::OpenNominalCode(nominal, vb::NzStr(xavora::pf->GetSTField(type, QStringLiteral("STAssetNom"))));
    Public_Functions::ShowNotYetAvailable(this, QStringLiteral("Wrong Program"));
}
