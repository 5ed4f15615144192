// The report screen checks its criteria while the user moves through them:
// when a control takes the focus, every enabled and visible control before it
// in the screen's validation order is checked, nearest first; a failing one
// beeps and takes the focus back.  A filter that passes usually runs the
// report again at once, so that leaving a filter applies it.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/ui/ControlWrapper.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/reports/CReports.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "app/utilities/CodeLists.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <initializer_list>

namespace {

using xavora::isOneOf;

// A match leaves the recordset on the row found, and callers rely on it: the breed check reads
// BrdDesc from that row. A recordset that is not loaded counts as no match.
bool lookupDAO(const jet::RecordsetPtr& rs, const QString& text, const char* field)
{
    return rs && xavora::DAO_ADO->AlignDAORS(rs, text, QLatin1String(field));
}

// The same for an ADO recordset. The row it stops on matters beyond this check too:
// UdderRecordingDate takes its date from the current row of m_rsADOEvent1.
bool lookupADO(const std::shared_ptr<jet::ado::Recordset>& rs, const QString& text, const char* field)
{
    return rs && xavora::DAO_ADO->AlignADORS(rs, text, QLatin1String(field));
}

bool rangeOk(const QString& text) { return xavora::DAO_ADO->AddRangeToQueryNew(true, text); }

// A whole number at or above the bound.
bool numberAtLeast(const QString& text, double bound)
{
    const vb::Variant v(text);
    if (!vb::IsNumeric(v)) return false;
    // A fraction is rounded down before the test, not refused: against a bound of 0, "0.5" counts
    // as 0 and passes while "-0.5" counts as -1 and fails. Text that is not a number has failed
    // above, so CDbl is not reached with it.
    return std::floor(vb::CDbl(v)) >= bound;
}

// The text as an individual animal: by ear tag, else by management code.
bool findAnimal(const QString& text, Temp_Shared_Stuff::AnimalMatch& match, bool skipRetired = false)
{
    match = {};
    // With skipRetired, an ear tag hit whose status is "R" is not accepted, and the text is tried
    // as a management code instead.
    if (Temp_Shared_Stuff::FindAnimalByEarTag(text, match, true) &&
        !(skipRetired && match.strStatus == QLatin1String("R")))
        return true;
    match = {};
    return Animal_Functions::FindAnimalByMgtCode(text, match, true);
}

// Every control's own instance stamp, so that two report screens open at
// once each keep their own validation order.
int nextInstanceStamp()
{
    static int stamp = 0;
    return ++stamp;
}

// Puts a handler in front of those already on an event. type_identity_t keeps the second parameter
// out of template deduction, so a lambda can be passed and converted to the function type.
template <class... A> void chain(std::function<void(A...)>& ev, std::type_identity_t<std::function<void(A...)>> mine)
{
    // The old handler is copied first; a lambda that called ev itself would call itself without
    // end.
    auto previous = ev;
    ev = [previous, mine](A... args) {
        // The new handler runs first. With an int& argument both get the same variable, so a key
        // the new one sets to 0 reaches the earlier one as 0.
        mine(args...);
        if (previous) previous(args...);
    };
}

} // namespace

// ---- The validation order ---------------------------------------------------------------------

void frmGenericAniReport::BuildValidationList()
{
    auto& g = *xavora::g;
    // The stamp is made once per screen, for instance the form name followed by "#1", and stays
    // the same through later rebuilds.
    if (m_strValidationStamp.isEmpty())
        m_strValidationStamp = Name() + QStringLiteral("#") + QString::number(nextInstanceStamp());
    std::vector<forms::Control*>& controls = m_validationList;
    controls.clear();
    // Skips controls the form does not have and ones already listed, so a control keeps its first
    // place when m_colEventControls names it again.
    auto add = [&controls](std::initializer_list<forms::Control*> list) {
        for (forms::Control* c : list)
            if (c && std::find(controls.begin(), controls.end(), c) == controls.end()) controls.push_back(c);
    };
    // The sequence is the meaning of this list: a control is checked when the focus reaches
    // something listed after it, so moving an entry changes what gets checked and when.
    add({cboRType, chkShowLast6WeeksOnly, cboRPhysGroup, cboRBreed, cboRSex, cboParameter, cboParameter1, cboType,
         cboPhysGroup, cboBreed, cboGenMale, cboSex, cboStatus, cboAge, cboWeight, cboLactNo});
    for (forms::Control* c : m_colEventControls) add({c});
    add({dtpVALDate, txtVALNSB, txtVALVWP, txtVALS2PD, txtVALRemainOnRpt, txtVALPrNCFrom, txtVALPrNCTo,
         txtVALPoNCFrom, txtVALPoNCTo, txtVALMedInLast, cmdExtraHelp});
    add({chkPMBUseDates, dtpPMBCriteriaFrom, dtpPMBCriteriaTo, cboPMBCriteria1, cboPMBCriteria2, cboPMBCriteria3,
         cboPMBCriteria4, cboPMBCriteria5, txtPMBCriteria1, txtPMBCriteria2, chkPMBCriteria, lvPMBCriteriaGrp,
         cmdPMBToggle});
    add({optAll, optDaily, optWeekly, optMonthly, txtHHALag, txtHHATarget});
    // The grids, charts and the commit and print buttons close the list, so going to them checks
    // the criteria listed above.
    add({msgReport, flexReport, flexReport1, graReport, graReport1, tabRptView, cmdCommit, cmdPrint});

    // The list in the globals is shared between screens. It is emptied from its end, as a
    // Collection counts from 1 and Count() is its last item, then filled with the names and marked
    // with this screen's stamp.
    vb::Collection& list = *g.ValidationObjList;
    while (list.Count() > 0) list.Remove(list.Count());
    for (forms::Control* c : controls) list.Add(vb::Variant(c->Name()));
    g.strCurValidationList = m_strValidationStamp;
}

// Walks back through the order from the control taking the focus and returns false when a check
// fails. The walk does not stop at a failure: controls further up are checked too, and as each
// failure calls SetFocus, the failing control nearest the top of the order is the last to ask for
// the focus.
bool frmGenericAniReport::ValidatePrecedingControls(forms::Control* activeControl, bool withItself)
{
    // A screen already closed has nothing left to check: the window system
    // may still hand one of its controls the focus on the way out.
    if (!m_Reports) return true;
    auto& g = *xavora::g;
    // Another report screen may have put its own stamp and names in the globals in the meantime;
    // the mismatch makes this screen rebuild its order.
    if (m_strValidationStamp.isEmpty() || g.strCurValidationList != m_strValidationStamp ||
        g.ValidationObjList->Count() == 0 || m_validationList.empty())
        BuildValidationList();
    // A copy, because a check can move the focus, which runs this method again and may rebuild
    // m_validationList while the loop is still counting through it.
    const std::vector<forms::Control*> controls = m_validationList;
    // A null control or one outside the order keeps this starting value, which lies one past the
    // end, so the whole list is walked. Controls are matched by name.
    long place = long(controls.size());
    if (activeControl) {
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i]->Name() == activeControl->Name()) {
                place = long(i);
                break;
            }
    }
    bool ok = true;
    // At place 5 the walk starts at 4, or at 5 with withItself; at place 0 without it the start is
    // -1 and nothing is checked. The min keeps an unlisted control, whose place is the list's
    // size, from being indexed.
    const long first = withItself ? std::min(place, long(controls.size()) - 1) : place - 1;
    for (long i = first; i >= 0; --i) {
        forms::Control* c = controls[std::size_t(i)];
        // A control the code's set-up put out of reach (itself or a panel
        // around it hidden or disabled) is not checked: it could never be put
        // right.  The view frames that follow the selected tab do not count
        // (the events diary has no tabs: its criteria panel stays hidden).
        bool reachable = true;
        // Reaching one of the frames named here ends the climb before that frame's own state is
        // read. In the diary layout fraRptCriteria does not end it, so a hidden criteria panel
        // takes its controls out of the check.
        for (forms::Control* x = c;
             x && reachable && (x != fraRptCriteria || m_blnDiaryLayout) && x != fraRptGridHolder && x != fraRptView;
             x = x->Container())
            reachable = x->Enabled() && x->Visible();
        if (!reachable) continue;
        if (!ValidateCriteriaControl(c->Name())) {
            forms::Beep();
            ok = false;
        }
    }
    return ok;
}

// ---- One control's check ----------------------------------------------------------------------

bool frmGenericAniReport::ValidateCriteriaControl(const QString& controlName)
{
    // m_Reports is read at once, so callers have to make sure the screen is still open; the focus
    // walk and the date boxes' handler both test it first. The branches below go by control name,
    // then by report code.
    const QString code = m_Reports->m_strRpt;
    const bool sheep = m_Reports->m_strLSType == QLatin1String("S");
    const bool sheepFlag = m_blnAllStockTypes || m_blnDiaryStockType;
    forms::Control* self = Find<forms::Control>(controlName);
    const QString& n = controlName;
    auto is = [&n](const char* name) { return n == QLatin1String(name); };

    // Returning false through this helper also puts the focus on the control that was asked about,
    // even where the branch tests another box's text.
    auto fail = [&]() {
        if (self) {
            try {
                self->SetFocus();
            } catch (const vb::Error&) {
                // A control that cannot take the focus now (the screen hidden) stays as it is.
            }
        }
        return false;
    };
    auto result = [&](bool ok) { return ok ? true : fail(); };
    auto rerun = [this](bool recalculating) { LoadData(false, recalculating, false); };
    auto passRerun = [&](bool recalculating) {
        rerun(recalculating);
        return true;
    };
    // A missing wrapper or box answers false, so the check goes on to the lookups instead of
    // passing.
    auto atExtra = [](const std::unique_ptr<ulvCombo>& w, const forms::ComboBox* box) {
        return w && box && box->Text() == w->EXTRA_FIRST_ITEM();
    };
    // cboEvent1 and cboADOEvent1: an empty extra first item does not count as chosen.
    auto atChosenExtra = [&](const std::unique_ptr<ulvCombo>& w, const forms::ComboBox* box) {
        return atExtra(w, box) && !w->EXTRA_FIRST_ITEM().isEmpty();
    };
    // An animal fits when the first letter of its strLSIDType equals that of the report's stock
    // type and it is not flagged blnDiary; finding an animal of another kind is still a refusal.
    auto fittingAnimal = [this](const QString& text, bool skipRetired) {
        Temp_Shared_Stuff::AnimalMatch m;
        if (!findAnimal(text, m, skipRetired)) return false;
        return m.strLSIDType.left(1) == m_Reports->m_strLSType.left(1) && !m.blnDiary;
    };

    // ---- The animal frame
    if (is("cboType")) {
        // The order of the tests counts: the extra item and the stock type names are accepted
        // first, so the sheep test bars only text that would have to be an animal.
        if (atExtra(ulvcboType, cboType)) return true;
        if (lookupDAO(m_rsStockTypes, cboType->Text(), "STName")) return true;
        // On a sheep report this refuses an animal for codes outside the list: MOVE fails here,
        // SLDN goes on to the animal search, and SMED goes on just when sheepFlag is false.
        if (sheep && !isOneOf(code, {"SLDN", "SSVP", "SLSW", "SLDT", "SEHS", "NOAHH"}) &&
            !(code == QLatin1String("SMED") && !sheepFlag))
            return fail();
        Temp_Shared_Stuff::AnimalMatch m;
        return result(findAnimal(cboType->Text(), m));
    }
    if (is("cboPhysGroup")) {
        if (code == QLatin1String("SMVT")) {
            if (atExtra(ulvcboPhysGroup, cboPhysGroup)) return true;
            return result(lookupDAO(m_rsGroups, cboPhysGroup->Text(), "NABusName"));
        }
        return result(ulvcboPhysGroup && ulvcboPhysGroup->Validate(true));
    }
    if (is("cboBreed")) {
        if (atExtra(ulvcboBreed, cboBreed)) return true;
        if (lookupDAO(m_rsBreeds, cboBreed->Text(), "BrdDesc")) return true;
        if (lookupDAO(m_rsBreeds, cboBreed->Text(), "BrdOfficial")) {
            // A breed typed by its BrdOfficial text is rewritten as the description, read from the
            // row the lookup stopped on, so the next check finds it by the first lookup.
            cboBreed->Text(vb::NzStr(m_rsBreeds->Fields(QStringLiteral("BrdDesc")).Value()));
            return true;
        }
        return fail();
    }
    if (is("cboSex")) return atExtra(ulvcboSex, cboSex) || result(lookupADO(m_rsSex, cboSex->Text(), "SexDesc"));
    if (is("cboStatus"))
        return atExtra(ulvcboStatus, cboStatus) || result(lookupADO(m_rsStatus, cboStatus->Text(), "FullDescription"));
    if (is("cboAge")) return atExtra(ulvcboAge, cboAge) || result(rangeOk(cboAge->Text()));
    if (is("cboWeight")) return atExtra(ulvcboWeight, cboWeight) || result(rangeOk(cboWeight->Text()));
    if (is("cboLactNo")) {
        if (atExtra(ulvcboLactNo, cboLactNo)) return true;
        if (isOneOf(code, {"SLDN", "SLSW", "SSAL"}))
            return result(lookupDAO(m_rsLactNoItems, cboLactNo->Text(), "DSDesc"));
        return result(rangeOk(cboLactNo->Text()));
    }

    // ---- The event frame
    if (is("cboEvent1")) {
        // Uses the stricter test: when the extra item is empty, an empty box is not let through
        // here but has to pass the check for its code.
        if (atChosenExtra(ulvcboEvent1, cboEvent1)) return true;
        const QString t = cboEvent1->Text();
        if (isOneOf(code, {"MED", "DCON", "SNET", "SNAE", "HHA", "LCSR", "FEED", "SEHS", "SLDT"}) ||
            (code == QLatin1String("SMED") && !sheepFlag))
            return result(lookupDAO(m_rsEvents, t, "DSDesc"));
        if (isOneOf(code, {"MOVE", "SALE", "MVT", "PPR", "WEIG", "COST", "MARG"}))
            return result(lookupDAO(m_rsEvents, t, "NABusName"));
        if (code == QLatin1String("STM")) {
            if (!lookupDAO(m_rsBookBusinesses, t, "NABusName")) return fail();
            return passRerun(false);
        }
        if (code == QLatin1String("GPM")) return result(lookupDAO(m_rsEvents, t, "STName"));
        return true;
    }
    if (is("cboEvent2")) {
        if (atExtra(ulvcboEvent2, cboEvent2)) return true;
        const QString t = cboEvent2->Text();
        if (isOneOf(code, {"MED", "MOVE", "MVT", "DCON", "SALE", "PPR", "MARG"}) ||
            (code == QLatin1String("SMED") && !sheepFlag))
            return result(lookupDAO(m_rsEvents2, t, "NABusName"));
        if (code == QLatin1String("CAF") || code == QLatin1String("GPM"))
            return result(lookupDAO(m_rsEvents2, t, "SLGDesc"));
        return true;
    }
    if (is("cboADOEvent1")) {
        if (atChosenExtra(ulvcboADOEvent1, cboADOEvent1)) return true;
        const QString t = cboADOEvent1->Text();
        if (isOneOf(code, {"MED", "MOVE", "MVT", "DCON", "PPR", "LREC", "SALE", "MARG", "HHA", "PPN", "SBN", "MMN",
                           "DYPR", "JFTD", "JHSG", "JRBY", "JHSF", "FTAT", "FEED", "HPSCC", "ISCC", "MCPS", "SCCAL",
                           "MMP"}) ||
            (code == QLatin1String("SMED") && !sheepFlag))
            return result(lookupADO(m_rsADOEvent1, t, "FullDescription"));
        if (isOneOf(code, {"RECS", "SNET", "SNAE"})) return result(lookupADO(m_rsADOEvent1, t, "Text"));
        // For these codes the box holds a range rather than a list entry. For HPMA and MACON the
        // text goes on to their runs as a filter of its own, outside the base query.
        if (isOneOf(code, {"COST", "CAF", "HPMA", "MACON", "FTSH", "FTCO", "FTSU", "FTPR"})) return result(rangeOk(t));
        if (code == QLatin1String("STM")) {
            if (!lookupADO(m_rsADOEvent1, t, "FullDescription")) return fail();
            return passRerun(true);
        }
        return true;
    }
    if (is("cboADOEvent2")) {
        if (atExtra(ulvcboADOEvent2, cboADOEvent2)) return true;
        const QString t = cboADOEvent2->Text();
        if (isOneOf(code, {"MOVE", "MVT", "FEED", "FTCO", "FTPR", "JRBY"}))
            return result(lookupADO(m_rsADOEvent2, t, "FullDescription"));
        if (isOneOf(code, {"RECS", "SNET", "SNAE"})) return result(lookupADO(m_rsADOEvent2, t, "Text"));
        if (isOneOf(code, {"SALE", "MARG", "HPSCC", "HPMA", "ISCC", "MCPS", "SCCAL", "MACON", "MMP"}))
            return result(rangeOk(t));
        return true;
    }
    if (is("cboADOEvent3")) {
        if (atExtra(ulvcboADOEvent3, cboADOEvent3)) return true;
        if (isOneOf(code, {"HPSCC", "ISCC", "MCPS", "SCCAL"})) return result(rangeOk(cboADOEvent3->Text()));
        return true;
    }
    if (is("txtEvent1")) {
        if (code == QLatin1String("FDDC") || code == QLatin1String("FDDD"))
            return result(numberAtLeast(txtEvent1->Text(), 0));
        if (code == QLatin1String("FTCO")) return result(vb::IsNumeric(vb::Variant(txtEvent1->Text())));
        if (code == QLatin1String("STM")) return passRerun(false);
        return true;
    }
    if (is("txtEvent2")) {
        if (code == QLatin1String("FDDC")) return result(numberAtLeast(txtEvent2->Text(), 0));
        if (code == QLatin1String("STM")) return passRerun(true);
        return true;
    }
    if (is("chkEvent1") || is("chkEvent2") || is("chkEvent3") || is("chkEvent4")) {
        if (code != QLatin1String("FTAT")) return true;
        // The four boxes are judged together: leaving one of them unticked is fine while another
        // is ticked, and with none ticked the check fails on the box that was asked about.
        return result(chkEvent1->Value() == 1 || chkEvent2->Value() == 1 || chkEvent3->Value() == 1 ||
                      chkEvent4->Value() == 1);
    }

    // ---- The vets' action-list boxes (days)
    if (is("txtVALVWP") || is("txtVALS2PD") || is("txtVALNSB") || is("txtVALMedInLast") || is("txtVALRemainOnRpt"))
        return result(numberAtLeast(static_cast<forms::TextBox*>(self)->Text(), 0));
    if (is("txtVALPrNCFrom") || is("txtVALPoNCFrom")) {
        forms::TextBox* from = static_cast<forms::TextBox*>(self);
        forms::TextBox* to = is("txtVALPrNCFrom") ? txtVALPrNCTo : txtVALPoNCTo;
        if (!numberAtLeast(from->Text(), -1)) return fail();
        const double f = vb::CDbl(vb::Variant(from->Text()));
        if (f == -1) {
            to->Text(QStringLiteral("-1"));
            return true;
        }
        const vb::Variant t(to->Text());
        // A To of 0 or below is not held against the From box, which comes first in the order:
        // with From 30 and To 0 this check passes, and the To box's own check refuses the 0 once
        // the user moves past it. From 30 and To 20 fails here already.
        if (vb::IsNumeric(t) && vb::CDbl(t) > 0 && vb::CDbl(t) < f) return fail();
        return true;
    }
    if (is("txtVALPrNCTo") || is("txtVALPoNCTo")) {
        forms::TextBox* to = static_cast<forms::TextBox*>(self);
        forms::TextBox* from = is("txtVALPrNCTo") ? txtVALPrNCFrom : txtVALPoNCFrom;
        if (!numberAtLeast(to->Text(), -1)) return fail();
        const vb::Variant f(from->Text());
        // Here the comparison has no exception: From 30 refuses a To of -1, while -1 in both
        // passes. A From that is not a number is left to its own check.
        if (vb::IsNumeric(f) && vb::CDbl(vb::Variant(to->Text())) < vb::CDbl(f)) return fail();
        return true;
    }

    // ---- The report frame
    if (is("cboRType")) {
        if (code == QLatin1String("EMED")) {
            bool ok = true;
            if (atExtra(ulvcboRType, cboRType)) {
                // The extra item leaves the check box usable, while a matched code further down
                // unticks and disables it. A failed lookup enables it again, so a wrong entry does
                // not leave it locked by the previous one.
                chkShowLast6WeeksOnly->Enabled(true);
                rerun(false);
            } else if (lookupDAO(m_rsEvents, cboRType->Text(), "XLSMgtCode")) {
                chkShowLast6WeeksOnly->Value(0);
                chkShowLast6WeeksOnly->Enabled(false);
                if (Visible()) rerun(false);
            } else {
                chkShowLast6WeeksOnly->Enabled(true);
                ok = false;
            }
            if (!ok) return fail();
            forms::FlexGrid& grid = *flexReport;
            // A rerun can leave the current row scrolled out of sight; a data row that is not
            // visible is made the top row. A heading row is left alone.
            if (grid.Row() >= grid.FixedRows() && !grid.RowIsVisible(grid.Row())) grid.TopRow(grid.Row());
            return true;
        }
        if (code == QLatin1String("EREC")) {
            if (!lookupADO(m_rsADOEvent1, cboRType->Text(), "FullDescription")) return fail();
            return passRerun(false);
        }
        if (code == QLatin1String("EPRO")) {
            if (!lookupDAO(m_rsEvents, cboRType->Text(), "XLSMgtCode")) return fail();
            return passRerun(false);
        }
        // For the remaining codes the text is read from cboType, while a failure still sends the
        // focus to cboRType, the control that was asked about.
        if (atExtra(ulvcboType, cboType)) return passRerun(false);
        // ANIR and SREL do not accept a stock type name: past the extra item they need an animal
        // of the report's stock type.
        if (lookupDAO(m_rsStockTypes, cboType->Text(), "STName") && code != QLatin1String("ANIR") &&
            code != QLatin1String("SREL"))
            return passRerun(false);
        if (sheep && !isOneOf(code, {"SLDN", "SSVP", "SLSW", "SLDT", "SEHS", "NOAHH", "ANIR", "SREL", "SMED", "SFFL"}))
            return fail();
        if (!fittingAnimal(cboType->Text(), false)) return fail();
        return passRerun(false);
    }
    if (is("cboRPhysGroup")) {
        if (code == QLatin1String("EMED")) {
            if (atExtra(ulvcboRPhysGroup, cboRPhysGroup)) return passRerun(false);
            if (!lookupADO(m_rsSex, cboRPhysGroup->Text(), "SexDesc")) return fail();
            return passRerun(false);
        }
        if (code == QLatin1String("SMVT")) {
            if (atExtra(ulvcboPhysGroup, cboPhysGroup)) return passRerun(false);
            if (!lookupDAO(m_rsGroups, cboPhysGroup->Text(), "NABusName")) return fail();
            return passRerun(false);
        }
        if (!(ulvcboPhysGroup && ulvcboPhysGroup->Validate(true))) return fail();
        return passRerun(false);
    }
    if (is("cboRBreed")) {
        if (code == QLatin1String("TBMS")) {
            if (atExtra(ulvcboRBreed, cboRBreed)) return passRerun(false);
            if (!rangeOk(cboRBreed->Text())) return fail();
            return passRerun(false);
        }
        if (atExtra(ulvcboBreed, cboBreed)) return passRerun(false);
        if (lookupDAO(m_rsBreeds, cboBreed->Text(), "BrdDesc")) return passRerun(false);
        if (lookupDAO(m_rsBreeds, cboBreed->Text(), "BrdOfficial")) {
            const QString desc = vb::NzStr(m_rsBreeds->Fields(QStringLiteral("BrdDesc")).Value());
            // Both boxes get the description, so the two frames show the same breed and the next
            // check of either matches at once.
            cboRBreed->Text(desc);
            cboBreed->Text(desc);
            return passRerun(false);
        }
        return fail();
    }
    if (is("cboRSex")) {
        if (code == QLatin1String("TBMS")) {
            if (atExtra(ulvcboRSex, cboRSex)) return passRerun(false);
            if (!lookupADO(m_rsADOEvent1, cboRSex->Text(), "FullDescription")) return fail();
            return passRerun(false);
        }
        if (m_blnLactNoForSex) {
            if (atExtra(ulvcboLactNo, cboLactNo)) return passRerun(false);
            if (!rangeOk(cboLactNo->Text())) return fail();
            return passRerun(false);
        }
        if (atExtra(ulvcboSex, cboSex)) return passRerun(false);
        if (!lookupADO(m_rsSex, cboSex->Text(), "SexDesc")) return fail();
        return passRerun(false);
    }
    if (is("cboGenMale")) {
        if (atExtra(ulvcboGenMale, cboGenMale)) return passRerun(false);
        const QString typed = cboGenMale->Text();
        if (lookupADO(m_rsGenMale, typed, "Desc")) return passRerun(false);
        // A ram typed by ear tag or management code joins the list.
        Temp_Shared_Stuff::AnimalMatch m;
        if (!findAnimal(typed, m)) return fail();
        // Finding an animal is not enough: strRealSex has to be "M" and strLSSex "R", otherwise
        // the entry is refused and the list stays as it was.
        if (m.strRealSex != QLatin1String("M") || m.strLSSex != QLatin1String("R")) return fail();
        if (!m_rsGenMale) return fail();
        m_rsGenMale->AddNew();
        // Code and Desc both get the text as typed, so the lookup by Desc finds the ram when this
        // box is checked again and no second row is added.
        m_rsGenMale->Fields(QStringLiteral("Code")).setValue(vb::Variant(typed));
        m_rsGenMale->Fields(QStringLiteral("Desc")).setValue(vb::Variant(typed));
        m_rsGenMale->Update();
        if (ulvcboGenMale) ulvcboGenMale->ADORecordset(m_rsGenMale);
        // The text is set after the wrapper has been given the recordset, and then looked up once
        // more; if it is not found the box goes back to its extra item, and the report is rerun
        // either way.
        cboGenMale->Text(typed);
        if (!lookupADO(m_rsGenMale, typed, "Desc") && ulvcboGenMale) cboGenMale->Text(ulvcboGenMale->EXTRA_FIRST_ITEM());
        return passRerun(false);
    }
    if (is("chkShowLast6WeeksOnly")) {
        if (code == QLatin1String("EMED")) return passRerun(false);
        return true;
    }
    if (is("cboParameter") && code == QLatin1String("HHA"))
        return result(lookupADO(m_rsGraphModes, cboParameter->Text(), "FullDescription"));
    if (is("cboParameter1") && code == QLatin1String("HHA"))
        return result(lookupADO(m_rsGraphModes2, cboParameter1->Text(), "FullDescription"));

    // ---- The filter panel
    if (is("chkPMBCriteria")) {
        if (code == QLatin1String("FTCO") || code == QLatin1String("FTPR")) return true;
        return passRerun(true);
    }
    if (is("chkPMBUseDates")) return passRerun(true);
    if (is("dtpPMBCriteriaFrom")) {
        if (isOneOf(code, {"HPMA", "DOLD", "NOAHH", "MOVE", "EMED", "FTSH"})) return passRerun(true);
        if (code == QLatin1String("STM")) return passRerun(true);
        return true;
    }
    if (is("dtpPMBCriteriaTo")) {
        if (isOneOf(code, {"NOAHH", "MOVE", "EMED", "FTSH", "STM"})) return passRerun(true);
        return true;
    }
    if (is("cboPMBCriteria1")) {
        const QString t = cboPMBCriteria1->Text();
        if (atExtra(ulvcboPMBCriteria1, cboPMBCriteria1) && !ulvcboPMBCriteria1->EXTRA_FIRST_ITEM().isEmpty()) {
            if (code != QLatin1String("FTPR")) rerun(true);
            return true;
        }
        if (code == QLatin1String("HPMA") || code == QLatin1String("FTAT")) {
            if (!rangeOk(t)) return fail();
            return passRerun(true);
        }
        if (isOneOf(code, {"HPSCC", "ISCC", "MCPS", "SCCAL", "NOAHH", "MOVE", "HHA", "STM", "LCSR", "EMED", "MACON",
                           "MBCS", "HLMOB", "JFTD", "JHSG", "JHSF"})) {
            if (!(ulvcboPMBCriteria1 && ulvcboPMBCriteria1->Validate(false))) return fail();
            return passRerun(true);
        }
        if (code == QLatin1String("FTPR")) return result(lookupADO(m_rsADOEvent2, t, "FullDescription"));
        if (code == QLatin1String("MMP")) return result(lookupADO(m_rsQualityReports, t, "FullDescription"));
        return true;
    }
    if (is("cboPMBCriteria2")) {
        const QString t = cboPMBCriteria2->Text();
        if (atExtra(ulvcboPMBCriteria2, cboPMBCriteria2)) {
            if (code != QLatin1String("FTCO")) rerun(true);
            return true;
        }
        if (isOneOf(code, {"HPSCC", "HPMA", "ISCC", "MCPS", "SCCAL", "HHA", "LCSR", "MACON", "MBCS"})) {
            if (!rangeOk(t)) return fail();
            return passRerun(true);
        }
        if (code == QLatin1String("MOVE")) {
            if (!lookupADO(m_rsADOEvent2, cboADOEvent2->Text(), "FullDescription")) return fail();
            return passRerun(true);
        }
        if (code == QLatin1String("FTAT")) {
            if (!lookupADO(m_rsADOEvent1, t, "FullDescription")) return fail();
            return passRerun(true);
        }
        if (code == QLatin1String("FTCO")) return result(lookupADO(m_rsADOEvent3, t, "FullDescription"));
        if (code == QLatin1String("MMP")) return result(lookupADO(m_rsRecordingDates, t, "FullDescription"));
        return true;
    }
    if (is("cboPMBCriteria3")) {
        const QString t = cboPMBCriteria3->Text();
        if (atExtra(ulvcboPMBCriteria3, cboPMBCriteria3)) {
            if (!isOneOf(code, {"FTCO", "HLMOB", "MBCS"})) rerun(true);
            return true;
        }
        if (isOneOf(code, {"HPSCC", "ISCC", "MCPS", "SCCAL"})) {
            if (!rangeOk(t)) return fail();
            return passRerun(true);
        }
        if (code == QLatin1String("HHA")) {
            if (!lookupDAO(m_rsEvents, t, "DSDesc")) return fail();
            return passRerun(true);
        }
        if (code == QLatin1String("STM")) {
            if (!lookupDAO(m_rsBookBusinesses, t, "NABusName")) {
                // Said, not only refused: the box is labelled after the kind
                // of movement ("Source" or "Destination").
                if (t != m_strBookClientRefused) {
                    m_strBookClientRefused = t;
                    const QString label =
                        PMBLabel(3) ? PMBLabel(3)->Caption().trimmed() : QStringLiteral("Source / Destination");
                    forms::MsgBox(label + QStringLiteral(" Not Found"), forms::vbExclamation, xavora::g->g_strProgName);
                }
                return fail();
            }
            // Once a business is found the remembered text is dropped, so the same wrong name
            // typed later is reported again.
            m_strBookClientRefused.clear();
            return passRerun(false);
        }
        if (code == QLatin1String("HLMOB") || code == QLatin1String("MBCS"))
            return result(lookupADO(m_rsLactStages, t, "FullDescription"));
        if (code == QLatin1String("FTCO")) return result(lookupADO(m_rsList4, t, "FullDescription"));
        if (code == QLatin1String("MMP")) return result(lookupADO(m_rsScatterIndicators, t, "FullDescription"));
        return true;
    }
    if (is("cboPMBCriteria4")) {
        const QString t = cboPMBCriteria4->Text();
        if (isOneOf(code, {"HHA", "HLMOB", "MBCS"})) return result(lookupADO(m_rsGraphModes, t, "FullDescription"));
        if (code == QLatin1String("MMP")) {
            if (atExtra(ulvcboPMBCriteria4, cboPMBCriteria4)) return passRerun(true);
            if (!rangeOk(t)) return fail();
            return passRerun(true);
        }
        return true;
    }
    if (is("cboPMBCriteria5")) {
        if (code == QLatin1String("HHA"))
            return result(lookupADO(m_rsGraphModes2, cboPMBCriteria5->Text(), "FullDescription"));
        return true;
    }
    if (is("txtPMBCriteria1")) {
        if (isOneOf(code, {"DOLC", "DOLD", "CALM", "NOAHH"})) return passRerun(true);
        if (code == QLatin1String("STM")) return passRerun(false);
        if (code == QLatin1String("HRDB")) {
            if (atExtra(ulvcboType, cboType)) return passRerun(false);
            // Trimmed and upper-cased, so " any " and "All" both count as the general choice; the
            // extra item's text is then written into txtPMBCriteria1 and no animal is looked for.
            const QString typeText = cboType->Text().trimmed().toUpper();
            if (typeText == QLatin1String("ANY") || typeText == QLatin1String("ALL")) {
                if (ulvcboType) txtPMBCriteria1->Text(ulvcboType->EXTRA_FIRST_ITEM());
                return passRerun(false);
            }
            // This is the one check that turns down an ear tag hit of status "R".
            if (!fittingAnimal(cboType->Text(), true)) return fail();
            return passRerun(false);
        }
        return true;
    }
    if (is("txtPMBCriteria2")) {
        if (code == QLatin1String("DOLC") || code == QLatin1String("CALM")) return passRerun(true);
        return true;
    }
    // A name without a branch passes; the grids, charts and buttons in the order end up here.
    return true;
}

void frmGenericAniReport::HighlightRecInterval(bool blnOn)
{
    // The frame and its option buttons are coloured together, as the focus moves among the buttons
    // as one group; switching off restores the system's button face.
    const long colour = blnOn ? ControlWrapper::FocusColour() : forms::kSysColorButtonFace;
    for (forms::Control* c : std::initializer_list<forms::Control*>{picRecInterval, optAll, optDaily, optWeekly,
                                                                      optMonthly})
        if (c) c->BackColor(colour);
}

// ---- Hooking the handlers -------------------------------------------------------------------

void frmGenericAniReport::AttachReviewHandlers()
{
    // A second call must do nothing, since chain would put the same handlers in front of
    // themselves and a key or click would be handled twice.
    if (m_blnReviewHandlersAttached) return;
    m_blnReviewHandlersAttached = true;

    // Sorting.
    if (ulvmsgReport) {
        // The wrappers' sort and tag hooks are assigned, not chained, so a handler set there
        // earlier is replaced.
        ulvmsgReport->SortChanging = [this] { ulvmsgReport_SortChanging(); };
        ulvmsgReport->SortChange = [this](long& col, bool& asc) { ulvmsgReport_SortChange(col, asc); };
    }
    if (ulvflexReport) {
        ulvflexReport->SortChanging = [this] { ulvflexReport_SortChanging(); };
        ulvflexReport->SortChange = [this](long& col, bool& asc) { ulvflexReport_SortChange(col, asc); };
        ulvflexReport->TagCell = [this](long row) { ulvflexReport_TagCell(row); };
        ulvflexReport->UnTagCell = [this](long row) { ulvflexReport_UnTagCell(row); };
    }

    // Rows of the grids.
    chain<>(msgReport->DblClick, [this] { msgReport_DblClick(); });
    // The argument types are spelled out because the key travels as int&: a handler can set it to
    // 0 to use it up.
    chain<int&, int>(msgReport->KeyDown, [this](int& key, int shift) { msgReport_KeyDown(key, shift); });
    chain<int&>(msgReport->KeyPress, [this](int& key) {
        // Typing clears the remembered mouse button, and Return is set to 0 so that the handlers
        // behind this one do not act on it.
        m_intLastButton = 0;
        if (key == forms::vbKeyReturn) key = 0;
    });
    chain<int&, int>(msgReport->KeyUp, [this](int&, int) { m_intLastButton = 0; });
    chain<int, int, double, double>(msgReport->MouseUp,
                                    [this](int b, int s, double x, double y) { msgReport_MouseUp(b, s, x, y); });
    chain<>(flexReport->DblClick, [this] { flexReport_DblClick(); });
    chain<int&, int>(flexReport->KeyDown, [this](int& key, int shift) { flexReport_KeyDown(key, shift); });
    chain<int, int, double, double>(flexReport->MouseUp,
                                    [this](int b, int s, double x, double y) { flexReport_MouseUp(b, s, x, y); });
    chain<>(flexReport->EnterCell, [this] {
        if (m_Reports->m_strRpt == QLatin1String("EMED")) cmdCommit->Enabled(true);
    });
    chain<>(cmdDelete->Click, [this] {
        // A user who may only report cannot reach the diary's amend and delete.
        if (m_Reports->m_strRpt == QLatin1String("EMED") && !xavora::g->g_blnRPT) OpenFlexReportRow();
    });

    // Focus order: a control taking the focus checks the controls before it.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             cboType, cboPhysGroup, cboBreed, cboSex, cboStatus, cboAge, cboWeight, cboLactNo, chkLastCalved,
             optWeaned, optAtFoot, cboEvent1, cboEvent2, cboADOEvent1, cboADOEvent2, cboADOEvent3, txtEvent1,
             txtEvent2, txtEvent3, chkEvent1, chkEvent2, chkEvent3, chkEvent4, chkUseDate, chkUseDate1, chkUseDate2,
             dtpFrom, dtpTo, dtpVALDate, txtVALVWP, txtVALS2PD, txtVALNSB, txtVALPrNCFrom, txtVALPrNCTo,
             txtVALPoNCFrom, txtVALPoNCTo, txtVALMedInLast, txtVALRemainOnRpt, chkVALDetailed, chkVALFertility,
             chkVALMedication, cmdExtraHelp, cboRType, cboRPhysGroup, cboRBreed, cboRSex, cboGenMale,
             chkShowLast6WeeksOnly, cboParameter, cboParameter1, cboPMBCriteria1, cboPMBCriteria2, cboPMBCriteria3,
             cboPMBCriteria4, cboPMBCriteria5, txtPMBCriteria1, txtPMBCriteria2, chkPMBCriteria, chkPMBUseDates,
             dtpPMBCriteriaFrom, dtpPMBCriteriaTo, lvPMBCriteriaGrp, cmdPMBToggle, cmdDateBack, cmdDateForward,
             msgReport, flexReport, flexReport1, cmdCommit, cmdPrint, cmdGraphBack, cmdGraphForward}) {
        if (!c) continue;
        // The control's own entry is not checked here, as withItself is left out; its turn comes
        // when the focus reaches a control after it.
        chain<>(c->GotFocus, [this, c] { ValidatePrecedingControls(c); });
    }
    for (forms::Control* c : {graReport, graReport1})
        if (c) chain<>(c->GotFocus, [this, c] { ValidatePrecedingControls(c); });
    // The filter panel's date boxes apply as they are left, whichever way
    // (Tab, Enter, a click), not only when the walk of a control after them
    // passes over them: the control taken next may walk nothing (a button
    // outside the order) or lie before them.  With the criteria unchanged the
    // walk's own rerun that may follow collates nothing.
    for (forms::DTPicker* d : {dtpPMBCriteriaFrom, dtpPMBCriteriaTo}) {
        if (!d) continue;
        const QString name = d->Name();
        chain<>(d->LostFocus, [this, name] {
            // Not on the way out by Abandon.
            QWidget* to = QApplication::focusWidget();
            if (cmdAbandon && cmdAbandon->widget() && to && cmdAbandon->widget()->isAncestorOf(to)) return;
            // m_Reports is tested because ValidateCriteriaControl reads it at once, and a closing
            // screen can still lose the focus.
            if (m_Reports && Visible()) ValidateCriteriaControl(name);
        });
    }
    // The interval buttons get their own loop because the focus also colours their group; they are
    // left out of the long list above, which keeps the walk from running twice.
    for (forms::Control* c : std::initializer_list<forms::Control*>{optAll, optDaily, optWeekly, optMonthly}) {
        if (!c) continue;
        chain<>(c->GotFocus, [this, c] {
            ValidatePrecedingControls(c);
            HighlightRecInterval(true);
        });
        chain<>(c->LostFocus, [this] { HighlightRecInterval(false); });
    }
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{optAll, optDaily, optWeekly, optMonthly, optWeaned, optAtFoot}) {
        if (!c) continue;
        // On an option button Return moves on like Tab: a Tab is sent and the key is set to 0, so
        // the handlers behind this one do not see Return.
        chain<int&, int>(c->KeyDown, [](int& key, int) {
            if (key != forms::vbKeyReturn) return;
            Public_Functions::DoSendKeys(QStringLiteral("{TAB}"), false);
            key = 0;
        });
    }
    chain<>(cmdAbandon->GotFocus, [this] {
        // cmdAbandon is not in the order, so its place is past the end and the whole list is
        // walked, but just while graReport is showing; otherwise going to Abandon checks nothing
        // here.
        if (graReport && graReport->Visible()) ValidatePrecedingControls(cmdAbandon);
    });

    AttachChangeHandlers();
    AttachGroupHandlers();
}
