// The stock-item editor's semen sources: the bull tied to the item by its ear
// tag (an animal record of the data set) or by the semen list, and the stock
// switches that follow from whether the bull stands on the holding.
#include "app/config/editors/frmDeadStockDetail.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/EarTags.h"
#include "app/startup/VarSet.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

// Shows the breed of a code in the breed combo ("????" when the list has none).
void showSemenBreed(forms::ComboBox* combo, const jet::RecordsetPtr& breeds, const QString& code)
{
    QString shown = QStringLiteral("????");
    if (breeds && !code.isEmpty() && !(breeds->EOF_() && breeds->BOF_())) {
        breeds->FindFirst(QStringLiteral("BrdCode = ") + ulvshared::SqlQuote(code));
        if (!breeds->NoMatch()) shown = vb::NzStr((*breeds)(QStringLiteral("BrdDesc"))).trimmed();
    }
    combo->Text(shown);
}

} // namespace

// Cancel comes back true when the tag is malformed or when LookUpSemenSourceAnimal refuses the
// animal. The Commit button follows the same answer, so the item can't be committed from it while
// a refused tag stands in the box. An empty tag is accepted without a lookup.
void frmDeadStockDetail::earTagValidate(bool& Cancel)
{
    QString tag = txtEarTag->Text().trimmed();
    bool keep = false;
    if (!tag.isEmpty()) {
        // The first letter of the applicable-to codes decides the livestock type the tag is
        // checked for, with B when the box is blank. "BS" is checked as B.
        const QString kind = txtApplicableTo->Text().trimmed().left(1);
        if (IndividualAnimalStatusModule::ValidateEarTag(tag, vb::Date(0), true, kind.isEmpty() ? QStringLiteral("B") : kind)) {
            // The trimmed tag goes back into the box before the lookup, so the text shown is the
            // text that was checked.
            txtEarTag->Text(tag);
            keep = !LookUpSemenSourceAnimal(tag);
        } else {
            Shared_Functions::SetStatusLabel(lblInvalidEarTag, true, QStringLiteral("*INVALID*"));
            lblInvalidEarTag->Visible(true);
            forms::Beep();
            keep = true;
        }
    }
    Cancel = keep;
    if (keep) {
        cmdCommit->Enabled(false);
        // Selecting the whole text lets the next keystroke replace the refused tag.
        txtEarTag->SelStart(0);
        txtEarTag->SelLength(int(txtEarTag->Text().size()));
    } else {
        cmdCommit->Enabled(true);
    }
}

// Fills the breed and pedigree boxes from the animal record with this tag or, failing that, from
// the semen list, then sets the stock switches. False means refused and comes back in one case, a
// status R animal that is not male. That return leaves before the boxes and switches are touched,
// but m_lngBullLSID already holds the refused animal by then.
bool frmDeadStockDetail::LookUpSemenSourceAnimal(const QString& strEarTag)
{
    const QString kind = txtApplicableTo->Text().trimmed().isEmpty() ? QStringLiteral("B")
                                                                    : txtApplicableTo->Text().trimmed();
    Temp_Shared_Stuff::AnimalMatch match;
    // The blank test comes first, so an empty tag never reaches the animal search. A match without
    // a positive number counts as not found.
    const bool found = !strEarTag.trimmed().isEmpty() && Temp_Shared_Stuff::FindAnimalByEarTag(strEarTag, match, true) &&
                       match.lngLSIDNo > 0;
    bool notOnHolding = !m_blnBullOnHolding;
    if (found) {
        m_lngBullLSID = match.lngLSIDNo;
        const QString status = match.strStatus.trimmed().toUpper();
        if (status == QLatin1String("R")) {
            if (match.strRealSex.trimmed().toUpper() != QLatin1String("M")) {
                forms::Beep();
                Shared_Functions::SetStatusLabel(lblInvalidEarTag, true, QStringLiteral("FEMALE"));
                lblInvalidEarTag->Visible(true);
                return false;
            }
            // A status R bull has a record but does not stand on the holding, so its semen is
            // handled as bought-in stock.
            notOnHolding = true;
        } else if (status == QLatin1String("A") || status == QLatin1String("F") || status == QLatin1String("Y") ||
                   status == QLatin1String("Z")) {
            // The sex code to expect depends on the livestock type, so it is asked for by the
            // first applicable-to letter instead of being compared with a fixed M.
            if (match.strLSSex.trimmed() != xavora::pf->GetSemenSex(kind.left(1))) {
                forms::Beep();
                const QString sex = vb::NzStr(VarSet::GetSex(match.strLSIDType.left(1), match.strLSSex, QStringLiteral("SexDesc")));
                Shared_Functions::SetStatusLabel(lblInvalidEarTag, true, sex);
                lblInvalidEarTag->Visible(true);
            } else {
                // Status A and F count as standing on the holding, Y and Z do not. A bull with
                // status Y thus gives notOnHolding = true and its semen is stocked.
                notOnHolding = !(status == QLatin1String("A") || status == QLatin1String("F"));
            }
        } else {
            vb::Raise(443031, QStringLiteral("Deadstock Ear Tag Validate (Semen)"),
                      QStringLiteral("Selected EarTag belongs to an animal with unknown Status"));
        }
        QString tag;
        std::vector<vb::Variant> detail;
        if (Temp_Shared_Stuff::GetLSIDNoDetail(match.lngLSIDNo, true, tag, nullptr, &detail)) {
            // The breed list is loaded again for the animal's own type before the breed is shown,
            // because showSemenBreed searches this very recordset. The combo is bound to the
            // reloaded list for the same reason.
            xavora::pf->LoadBreeds(m_rsBreeds, match.strLSIDType.left(1));
            if (m_rsBreeds) ulvcboBreed->DAORecordset(m_rsBreeds);
            auto at = [&detail](std::size_t i) { return i < detail.size() ? vb::NzStr(detail[i]).trimmed() : QString(); };
            showSemenBreed(cboBreed, m_rsBreeds, at(15));
            txtPedName->Text(at(5));
            txtPedNo->Text(at(6));
        }
    } else {
        // Zero marks a bull without an animal record. It must be reset here, or the item would
        // stay tied to the bull found for an earlier tag.
        m_lngBullLSID = 0;
        notOnHolding = true;
        bool fromList = false;
        if (xavora::g->g_blnHUKIListLoaded && m_rsSemenList && !(m_rsSemenList->EOF_() && m_rsSemenList->BOF_())) {
            for (m_rsSemenList->MoveFirst(); !m_rsSemenList->EOF_(); m_rsSemenList->MoveNext()) {
                if (vb::NzStr(m_rsSemenList->Fields(QStringLiteral("FHNo")).Value()).trimmed() != strEarTag.trimmed()) continue;
                fromList = true;
                // The semen list holds numeric breed codes, while the breed recordset is searched
                // by text code, so the number is translated first.
                const QString code =
                    VarSet::GetBreedCodeFromNMR(vb::NzLng(m_rsSemenList->Fields(QStringLiteral("BreedCode")).Value()));
                if (m_rsBreeds && !code.isEmpty()) {
                    m_rsBreeds->FindFirst(QStringLiteral("BrdCode = ") + ulvshared::SqlQuote(code));
                    if (!m_rsBreeds->NoMatch()) showSemenBreed(cboBreed, m_rsBreeds, code);
                }
                txtPedName->Text(vb::NzStr(m_rsSemenList->Fields(QStringLiteral("PedName")).Value()).trimmed());
                txtPedNo->Text(vb::NzStr(m_rsSemenList->Fields(QStringLiteral("PedNo")).Value()).trimmed());
                break;
            }
        }
        // With no source at all, a new item loses the names left from the previous tag. An
        // existing item keeps the names it has.
        if (!fromList && m_blnNew) {
            txtPedName->Text(QString());
            txtPedNo->Text(QString());
        }
    }
    // Semen of an outside or reference bull is a stocked, counted item with a
    // cost; the services of a bull on the holding are neither.
    m_blnBullOnHolding = !notOnHolding;
    // One flag drives all the switches. A status A bull gives keep = false: both boxes are
    // unticked, and the use unit and the cost boxes are locked. An outside bull gives the
    // opposite. The quantity box is locked in both cases because its value follows from the bull.
    const bool keep = notOnHolding;
    chkKeepStock->Value(keep ? 1 : 0);
    chkQuantity->Value(keep ? 1 : 0);
    chkQuantity->Enabled(false);
    cboUoU->Enabled(keep);
    txtAvCost->Enabled(keep);
    txtStkAvCost->Enabled(keep);
    return true;
}

void frmDeadStockDetail::bullNameValidate(bool& Cancel)
{
    const QString name = cboHUKIBull->Text().trimmed();
    const QString types = txtApplicableTo->Text().trimmed();
    // The name is checked just for items whose codes include B. Without a semen list there is
    // nothing to compare with, and the name passes without a question.
    if (name.isEmpty() || types.isEmpty() || !types.contains(QLatin1Char('B')) || !m_rsSemenList) return;
    bool inList = false;
    // The step to the next row runs before inList is tested, so after a hit the recordset stands
    // one row past the bull. Its fields must not be read here as those of the match.
    if (!(m_rsSemenList->EOF_() && m_rsSemenList->BOF_()))
        for (m_rsSemenList->MoveFirst(); !m_rsSemenList->EOF_() && !inList; m_rsSemenList->MoveNext())
            inList = vb::NzStr(m_rsSemenList->Fields(QStringLiteral("PedName")).Value()).trimmed() == name;
    // An unlisted name is a question, not an error, and it is put for new items alone. No is the
    // default button, so pressing Enter by reflex keeps the user in the box.
    if (m_blnNew && !inList &&
        modResize::MsgBoxCenterOnForm(QStringLiteral("Bull not in standard list - Are you sure you want to continue?"),
                                      forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, QString(), this) ==
            forms::vbNo)
        Cancel = true;
}
