// The header lines of the report screen's printed reports: the title, the
// guidance sub-title, the farm's address and one line per criterion that
// narrowed the report; then the lines each report code adds for its own
// criteria (or the changes it makes to the title).
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/startup/VarSet.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"
#include "app/utilities/CodeLists.h"

#include <QRegularExpression>

#include <initializer_list>

namespace {

using xavora::isOneOf;

// Turns the report screen's current controls into the text lines printed above a report, with the
// title kept in the first line. BuildPrintHeaderLines runs first and lays down the title and the
// shared criteria. AddPrintCriteriaLines then works on the same list for codes outside the group
// that PrintPreview sends to PrintJohnesReport. That order matters, since the second method
// renames or extends the title and for some codes throws the earlier lines away. Both read the
// controls through small helpers that turn a missing control into empty text, so a screen without
// a given box can still be printed.
QString text(const forms::ComboBox* c) { return c ? c->Text() : QString(); }
QString text(const forms::TextBox* t) { return t ? t->Text() : QString(); }
QString caption(const forms::Label* l) { return l ? l->Caption() : QString(); }
QString caption(const forms::CheckBox* c) { return c ? c->Caption() : QString(); }
// Only the value 1 counts as ticked; any other value, or a box that does not exist, means the
// criterion is off.
bool ticked(const forms::CheckBox* c) { return c && c->Value() == 1; }

// A date picker's value in the pattern given, or in the short date form.
QString dateOf(const forms::DTPicker* d, const char* pattern = nullptr)
{
    // A missing picker and a picker without a value both give empty text, so a caller's line keeps
    // its label and simply shows no date.
    if (!d) return {};
    const vb::Variant v = d->Value();
    if (v.IsEmpty() || vb::IsNull(v)) return {};
    return pattern ? vb::Format(v, QString::fromLatin1(pattern)) : vb::Format(v, QStringLiteral("dd/mm/yyyy"));
}

// The working date less a number of days typed in a box, "dd/mm/yyyy"; an
// entry that is not a number counts as no days.
QString daysBeforeToday(const QString& days)
{
    bool ok = false;
    const double n = days.trimmed().toDouble(&ok);
    // The number is cut to whole days, so "2.9" goes back 2 days. A minus sign moves forward
    // instead: "-3" gives the date three days after today.
    const vb::Date d = xavora::g->g_dtmToday - (ok ? static_cast<double>(static_cast<long>(n)) : 0.0);
    return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy"));
}

QString fieldText(const jet::RecordsetPtr& rs, const char* field)
{
    // Without a current row the result is empty, so a combo's text compared with it does not match
    // unless the combo is empty too.
    if (!rs || rs->EOF_() || rs->BOF_()) return {};
    return vb::NzStr(rs->Fields(QString::fromLatin1(field)).Value());
}

} // namespace

// Lines are printed in the order they are appended, so moving a step moves its line on the paper.
// The first element is the title, and AddPrintCriteriaLines relies on finding it there.
void frmGenericAniReport::BuildPrintHeaderLines(QStringList& HeaderLines)
{
    auto& g = *xavora::g;
    const QString code = m_Reports->m_strRpt;
    const QString mode = PrintAnalysisViewKey();
    // A criterion is set when its box exists and shows something other than the "all" item.
    // Passing this test also proves the box is not null, which is why cboType can be read directly
    // further down.
    const auto set = [this](const std::unique_ptr<ulvCombo>& w, const forms::ComboBox* box) {
        return box && !ShowsAllItem(w.get(), box);
    };
    // The title is assigned by index, so an empty list must be given its first element beforehand.
    if (HeaderLines.isEmpty()) HeaderLines << QString();

    // 1. The title.
    HeaderLines[0] = m_Reports->m_strRptTitle;
    // This code's title carries the choice made in the second list; both parts are trimmed so that
    // exactly one space joins them.
    if (code == QLatin1String("JRBY"))
        HeaderLines[0] = m_Reports->m_strRptTitle.trimmed() + QLatin1Char(' ') + text(cboADOEvent2).trimmed();

    // 2. Guidance.
    if (isOneOf(code, {"JCSR", "JHSF"}))
        HeaderLines << QStringLiteral("\\H\\BCare should be taken in assessing cow infection status based on only a single result");
    else if (isOneOf(code, {"JRBY", "JFTD"}))
        HeaderLines << QStringLiteral(
            "\\H\\BFor guidance on interpretation of these results please consult your attending veterinary surgeon");

    // 3. The farm's address.
    if (code == QLatin1String("HRDB") && g.g_strHomeCountry == QLatin1String("I")) {
        jet::RecordsetPtr rs;
        // The customer list is asked for the home holding's own number, and its current row
        // supplies the address.
        xavora::pf->LoadCustomers(rs, QStringLiteral("^"), false, vb::Variant(g.g_lngHomeNAID), {}, true);
        if (rs && !rs->EOF_()) {
            for (const char* f : {"NAAdd1", "NAAdd2", "NAVillage", "NATown", "NACounty", "NAPostCode"}) {
                // Blank address parts are skipped, so a farm with no second address line gets no
                // gap in its heading.
                const QString v = fieldText(rs, f).trimmed();
                if (!v.isEmpty()) HeaderLines << v;
            }
            // The herd prefix is printed only when the customer row was found and the comment
            // holds more than spaces.
            const QString prefix = VarSet::GetClientComments(g.g_lngHomeNAID);
            if (!prefix.trimmed().isEmpty()) HeaderLines << QStringLiteral("Herd Prefix: ") + prefix;
        }
        // The close stands outside the row test, so a recordset that came back without rows is
        // closed as well.
        if (rs) rs->Close();
    }

    // 4. Lines of a few codes.
    if (code == QLatin1String("CAF") && optWeaned && optWeaned->Value()) HeaderLines << QStringLiteral("(Including Weaned)");
    if (code == QLatin1String("LREC")) HeaderLines << QStringLiteral("On Holding on: ") + dateOf(dtpEvent1, "dd/mm/yyyy");
    if (isOneOf(code, {"NIHL", "BCMS"})) {
        // An empty holding box stands for all holdings, so the line still says what the date
        // applies to.
        if (!text(cboEvent1).isEmpty())
            HeaderLines << QStringLiteral("On Holding ") + text(cboEvent1).trimmed() + QStringLiteral(" on: ") +
                               dateOf(dtpEvent1, "dd/mm/yyyy");
        else
            HeaderLines << QStringLiteral("On All Holdings on: ") + dateOf(dtpEvent1, "dd/mm/yyyy");
    }

    // 5. Codes whose heading ends here.
    if (isOneOf(code, {"FDCD", "FDCL", "FDLC", "BCMS", "NIHL", "EMED", "EREC", "EPRO", "TBMS"})) return;

    // 6. The animal criteria that are set.
    if (set(ulvcboType, cboType)) {
        const QString t = text(cboType).trimmed();
        // The two relations reports treat the entry as the animal whose relations are listed, so
        // this test has to come before the enterprise and tag wording.
        if (isOneOf(code, {"SREL", "ANIR"}))
            HeaderLines << QStringLiteral("Relations of '") + t + QLatin1Char('\'');
        else if (cboType->Text() == fieldText(m_rsStockTypes, "STName"))
            HeaderLines << QStringLiteral("Enterprise : ") + t;
        else
            HeaderLines << QStringLiteral("Animals with EarTag/Mgt Code : '") + t + QLatin1Char('\'');
    }
    // The same group box is worded as a location on the movement report.
    if (set(ulvcboPhysGroup, cboPhysGroup))
        HeaderLines << (code == QLatin1String("SMVT") ? QStringLiteral("Location : ") : QStringLiteral("Group : ")) +
                           text(cboPhysGroup).trimmed();
    // For this code the breed, status, age and weight boxes are passed over, while the type, group
    // and lactation boxes are still reported.
    const bool ftat = code == QLatin1String("FTAT");
    if (!ftat && set(ulvcboBreed, cboBreed)) {
        // The wording comes from the screen's own label, so the printed line follows whatever
        // caption the screen shows at that moment.
        auto* lbl = Find<forms::Label>(QStringLiteral("Label10"));
        HeaderLines << caption(lbl) + QStringLiteral(" : ") + text(cboBreed).trimmed();
    }
    if (code == QLatin1String("SFGN") && set(ulvcboGenMale, cboGenMale))
        HeaderLines << QStringLiteral("Ram Group : ") + text(cboGenMale).trimmed();
    if (!ftat && set(ulvcboStatus, cboStatus)) HeaderLines << QStringLiteral("Status : ") + text(cboStatus).trimmed();
    // The unit is read from the label beside the box: a caption starting with "D" or "(D" gives
    // days and any other gives months. An age of "24" beside "(Days)" prints as "Age : 24 (Days)".
    if (!ftat && set(ulvcboAge, cboAge))
        HeaderLines << (QStringLiteral("Age : ") + text(cboAge) +
                        (caption(lblAgeUnit).startsWith(QLatin1Char('D')) || caption(lblAgeUnit).startsWith(QLatin1String("(D"))
                             ? QStringLiteral(" (Days)")
                             : QStringLiteral(" (Months)")))
                           .trimmed();
    if (!ftat && set(ulvcboWeight, cboWeight)) {
        const QString w = text(cboWeight);
        // A leading "*D" marks a dead weight and its two characters are cut off before printing:
        // "*D250" becomes "Dead Weight : 250 Kgs", and "250" becomes "Weight : 250 Kgs". Case does
        // not matter.
        if (w.startsWith(QLatin1String("*D"), Qt::CaseInsensitive))
            HeaderLines << (QStringLiteral("Dead Weight : ") + w.mid(2) + QStringLiteral(" Kgs")).trimmed();
        else
            HeaderLines << (QStringLiteral("Weight : ") + w + QStringLiteral(" Kgs")).trimmed();
    }
    // The flag decides whether this combo is reported as a lactation or season number. The wording
    // then depends on the first letter of the stock type, "B" giving lactation.
    if (m_blnLactNoForSex && set(ulvcboLactNo, cboLactNo))
        HeaderLines << (m_Reports->m_strLSType.startsWith(QLatin1Char('B')) ? QStringLiteral("Lactation No. : ")
                                                                            : QStringLiteral("Season No. : ")) +
                           text(cboLactNo);
    if (code == QLatin1String("CAF") && ticked(chkDOB)) HeaderLines << QStringLiteral("DoB From : ") + dateOf(dtpDoBFrom);
    // For these codes the lactation combo is reported as the sire, so its text must carry that
    // label.
    if (isOneOf(code, {"SLDN", "SLSW", "SSAL"}) && set(ulvcboLactNo, cboLactNo))
        HeaderLines << QStringLiteral("Sire : ") + text(cboLactNo);
    if (code == QLatin1String("SNAE") && set(ulvcboEvent1, cboEvent1)) {
        HeaderLines << QStringLiteral("No ") + text(cboEvent1).trimmed() + QStringLiteral(" Events");
        // The range is added here, directly under the event it belongs to, and only when an event
        // is chosen. The date range step below leaves this code out, so the dates do not appear
        // twice.
        if (ticked(chkUseDate)) HeaderLines << QStringLiteral("From ") + dateOf(dtpFrom) + QStringLiteral(" To ") + dateOf(dtpTo);
    }

    // 7. The date range.
    if (ticked(chkUseDate)) {
        // One text is built for all the branches that follow; they differ only in the label and in
        // whether the current view prints a range at all.
        const QString range = dateOf(dtpFrom) + QStringLiteral(" To ") + dateOf(dtpTo);
        // In this report the range is shown for three views. Under any other view no line is added
        // even though the date box is ticked.
        if (code == QLatin1String("SVPF")) {
            if (mode == QLatin1String("CUSUM"))
                HeaderLines << QStringLiteral("Service Date : ") + range;
            else if (isOneOf(mode, {"SRVINT", "SRVCOW"}))
                HeaderLines << caption(chkUseDate) + QStringLiteral(" : ") + range + QStringLiteral(" (Service Intervals Only)");
        } else if (isOneOf(code, {"FTSH", "FTPR"})) {
            // Only these two views show the range here. AddPrintCriteriaLines has a date line of
            // its own for FTPR, so the two places have to be read together before either is
            // changed.
            if (isOneOf(mode, {"SHCUSUM", "INTERVALS"})) HeaderLines << caption(chkUseDate) + QStringLiteral(" : ") + range;
        } else if (isOneOf(code, {"PPR", "SALE", "MARG"})) {
            // The first list names the kind of date, so a choice of "Sale" gives "Sale Date :
            // 01/05/2024 To 31/05/2024".
            HeaderLines << text(cboADOEvent1).trimmed() + QStringLiteral(" Date") + QStringLiteral(" : ") + range;
        } else if (code == QLatin1String("FTVA")) {
        } else if (!isOneOf(code, {"MMCD", "ANIR", "FDDC", "FDDD", "DCPR", "FIND", "FTHL", "HRDB", "DLHS", "DLLS",
                                    "LCSR", "DMPR", "DYPR", "RECS", "SREL", "SFIN", "SFFL", "SFGN", "SLAM", "SPRM",
                                    "SNAE", "SNET", "MMUS", "CALM", "DOLC", "DOLD", "ISCC", "HPMA", "HPSCC", "MCPS",
                                    "SCCAL", "HHA", "FAPD", "FNIC", "FVAR", "MACON", "MBCS", "HLMOB", "FTSU", "MMP",
                                    "MOLA", "HLAL", "FUEX", "STM", "JFTD", "JCSR", "JHSG", "JRBY", "JHSF", "FTAT"}) &&
                   (code != QLatin1String("FTCO") || mode == QLatin1String("PERFORM"))) {
            // The test above is a list of exclusions: a code not named in it prints its range by
            // default, so a report that ignores the dates must be added there. FTCO passes only in
            // its PERFORM view. One caption is reworded, "Move Date" becoming "Movement Date".
            const QString cap = caption(chkUseDate);
            HeaderLines << (cap == QLatin1String("Move Date") ? QStringLiteral("Movement Date") : cap) +
                               QStringLiteral(" : ") + range;
        }
    }

    // 8. The second date range.
    if (code == QLatin1String("FTSH") && mode == QLatin1String("TIMING") && ticked(chkUseDate1))
        HeaderLines << caption(chkUseDate1) + QStringLiteral(" : ") + dateOf(dtpFrom1) + QStringLiteral(" To ") +
                           dateOf(dtpTo1);

    // 9. Lines of their own.
    if (code == QLatin1String("FDDD")) {
        // The number of dry days is printed as typed beside the date, for example "Due to Calve by
        // : 09/05/2024 (60 Days Dry)".
        HeaderLines << QStringLiteral("Due to Calve by : ") + dateOf(dtpFrom) + QStringLiteral(" (") + text(txtEvent1) +
                           QStringLiteral(" Days Dry)");
    } else if (code == QLatin1String("FDDC")) {
        // The second box supplies the start, because more days back is an earlier date. With today
        // at 31/05/2024, 30 in the second box and 10 in the first, the line reads "Calved :
        // 01/05/2024 To 21/05/2024".
        HeaderLines << QStringLiteral("Calved : ") + daysBeforeToday(text(txtEvent2)) + QStringLiteral(" To ") +
                           daysBeforeToday(text(txtEvent1));
    } else if (code == QLatin1String("FAPD")) {
        HeaderLines << QStringLiteral("Served Before : ") + dateOf(dtpEvent1, "dd/mm/yyyy");
    } else if (code == QLatin1String("FNIC")) {
        HeaderLines << QStringLiteral("Calved Before : ") + dateOf(dtpEvent1, "dd/mm/yyyy");
    } else if (code == QLatin1String("FTVA")) {
        // The captions come from the lblVAL label array by index, so the printed wording is the
        // screen's. Renumbering those labels would pair the values below with the wrong captions.
        const auto val = [this](int i) { return caption(Find<forms::Label>(QStringLiteral("lblVAL"), i)); };
        const QString gap = QStringLiteral("  ");
        const QString sep = QStringLiteral(" : ");
        HeaderLines << val(0) + sep + dateOf(dtpVALDate, "dd/mm/yy");
        HeaderLines << val(1) + sep + text(txtVALNSB) + gap + val(2);
        HeaderLines << val(3) + sep + text(txtVALVWP) + gap + val(4);
        HeaderLines << val(5) + sep + text(txtVALS2PD) + gap + val(6);
        // Each of the last two lines takes three labels around two boxes: the heading, the From
        // value, the joining word, the To value and the closing word. This one uses labels 7 to 9
        // and the next uses 10 to 12.
        HeaderLines << val(7) + sep + text(txtVALPrNCFrom) + gap + val(8) + gap + text(txtVALPrNCTo) + gap + val(9);
        HeaderLines << val(10) + sep + text(txtVALPoNCFrom) + gap + val(11) + gap + text(txtVALPoNCTo) + gap + val(12);
    } else if (code == QLatin1String("CALM")) {
        // The due range is meaningful only on this tab, so the other tabs of the report get no
        // line from here.
        if (forms::Tab* tab = tabRptView ? tabRptView->SelectedItem() : nullptr;
            tab && tab->Key() == QLatin1String("DUEDETAIL")) {
            const auto days = [](const QString& n) {
                // The number is used only to choose the word; the line itself prints the box's
                // text as typed. An entry that is not a number is passed on as 0.
                return xavora::pf->DoPlural(static_cast<std::int32_t>(n.trimmed().toDouble()), QStringLiteral("day"), true);
            };
            HeaderLines << QStringLiteral("Due to calve from ") + text(txtEvent1) + QLatin1Char(' ') + days(text(txtEvent1)) +
                               QStringLiteral(" before today to ") + text(txtEvent2) + QLatin1Char(' ') +
                               days(text(txtEvent2)) + QStringLiteral(" after");
        }
    } else if (code == QLatin1String("FTSH")) {
        // The two tick boxes below add fixed wording with no value, since being ticked is all they
        // have to say.
        if (set(ulvcboADOEvent1, cboADOEvent1))
            HeaderLines << caption(lblcboADOEvent[1]) + QStringLiteral(" : ") + text(cboADOEvent1).trimmed();
        if (ticked(chkEvent1)) HeaderLines << QStringLiteral("Assume PD+");
        if (ticked(chkEvent2)) HeaderLines << QStringLiteral("First Serves Only");
    } else if (isOneOf(code, {"SLDT", "SEHS"})) {
        if (set(ulvcboEvent1, cboEvent1)) HeaderLines << QStringLiteral("Tup : ") + text(cboEvent1);
    }
}

// One branch is taken in the long chain by report code, then two further tests run for the
// fertility codes and MMP. There is no early return, so a line added by the chain stays above the
// lines of those later tests.
void frmGenericAniReport::AddPrintCriteriaLines(QStringList& HeaderLines)
{
    auto& g = *xavora::g;
    const QString code = m_Reports->m_strRpt;
    const QString view = PrintAnalysisViewKey();
    forms::Tab* tab = tabRptView ? tabRptView->SelectedItem() : nullptr;
    const QString tabKey = tab ? tab->Key() : QString();
    const QString tabCaption = tab ? tab->Caption() : QString();
    // The "&" marks the access key in a tab's caption and would otherwise be printed: "&Detail"
    // becomes "Detail".
    const QString plainCaption = Shared_Functions::ReplaceText(tabCaption, QStringLiteral("&"), QString());
    // The same rule as in BuildPrintHeaderLines: a missing box or one showing its "all" item adds
    // no line.
    const auto chosen = [this](const std::unique_ptr<ulvCombo>& w, const forms::ComboBox* box) {
        return box && !ShowsAllItem(w.get(), box);
    };
    // A combo's text set against the all item of another combo's wrapper.
    const auto allOf = [](const std::unique_ptr<ulvCombo>& w) { return w ? w->EXTRA_FIRST_ITEM() : QString(); };
    if (HeaderLines.isEmpty()) HeaderLines << QString();
    const auto add = [&HeaderLines](const QString& line) { HeaderLines << line; };
    // The title joined by the view it prints, unless the title already is
    // that view ("Calving Pattern" opened from the main screen's graph).
    const auto joinView = [&HeaderLines](const QString& view) {
        // The comparison ignores case and outer spaces. The view is joined with a dash otherwise,
        // so "Fertility" and "Conception" give "Fertility - Conception".
        const QString title = HeaderLines[0].trimmed();
        if (title.compare(view.trimmed(), Qt::CaseInsensitive) == 0) return;
        HeaderLines[0] += QStringLiteral(" - ") + view;
    };
    // The separator is passed in because reports differ in whether a space stands before the
    // colon.
    const auto labelLine = [&](forms::Label* lbl, const QString& sep, const QString& value) {
        add(caption(lbl).trimmed() + sep + value);
    };

    if (code == QLatin1String("STM")) {
        if (isOneOf(tabKey, {"STM_SREG", "STM_GREG", "STM_SMOV", "STM_GMOV"})) {
            // The list is replaced rather than extended, so the animal criteria gathered earlier
            // are dropped and the tab's caption becomes the title. Everything these tabs should
            // show must be added after this line.
            HeaderLines = QStringList{tabCaption.trimmed()};
            static const QRegularExpression anyAll(QStringLiteral("^(ANY|ALL) *$"),
                                                   QRegularExpression::CaseInsensitiveOption);
            const QString eid = text(txtEvent1).trimmed();
            // "ANY" or "ALL", in any case and with trailing spaces, means no tag was asked for,
            // just as an empty box does.
            if (!eid.isEmpty() && !anyAll.match(text(txtEvent1)).hasMatch()) add(QStringLiteral("EID : ") + eid);
            if (ticked(chkUseDate))
                add(QStringLiteral("From : ") + dateOf(dtpFrom, "dd/mm/yyyy") + QStringLiteral(" To : ") +
                    dateOf(dtpTo, "dd/mm/yyyy"));
            // The kind of movement is the list the screen labels the
            // source or destination after; each line names its own list.
            if (chosen(ulvcboADOEvent1, cboADOEvent1))
                add(QStringLiteral("Move Type : ") + text(cboADOEvent1).trimmed());
            // A source or destination is reported only while its list is enabled, so a choice left
            // behind in a disabled list stays off the paper.
            if (chosen(ulvcboEvent1, cboEvent1) && cboEvent1->Enabled())
                add(caption(lblRGroup) + QStringLiteral(" : ") + text(cboEvent1).trimmed());
        } else if (isOneOf(tabKey, {"STM_SNOS", "STM_GNOS"})) {
            // The numbers tabs keep nothing but their title, with the short form written out:
            // "Sheep Nos" becomes "Sheep Numbers".
            HeaderLines = QStringList{tabCaption.trimmed().replace(QLatin1String("Nos"), QLatin1String("Numbers"))};
        }
    } else if (code == QLatin1String("WEIG")) {
        // The title is extended according to the tab, and any tab other than WLIFE, including no
        // tab at all, counts as the last two weighings.
        HeaderLines[0] += tabKey == QLatin1String("WLIFE") ? QStringLiteral(" (Life Time)") : QStringLiteral(" (Last Two)");
        if (chosen(ulvcboEvent1, cboEvent1)) add(QStringLiteral("Source : ") + text(cboEvent1).trimmed());
    } else if (code == QLatin1String("COST")) {
        if (chosen(ulvcboEvent1, cboEvent1)) add(QStringLiteral("Source : ") + text(cboEvent1).trimmed());
        if (chosen(ulvcboADOEvent1, cboADOEvent1))
            add(QStringLiteral("Cost ") + g.g_strCurSymbol.trimmed() + QStringLiteral(" : ") + text(cboADOEvent1).trimmed());
    } else if (isOneOf(code, {"SALE", "PPR", "MARG"})) {
        // The first ADO list is not reported here because BuildPrintHeaderLines already uses it to
        // name the date range when that range is on.
        if (chosen(ulvcboEvent1, cboEvent1)) add(QStringLiteral("Source : ") + text(cboEvent1).trimmed());
        if (chosen(ulvcboEvent2, cboEvent2)) add(QStringLiteral("Destination : ") + text(cboEvent2).trimmed());
        if (chosen(ulvcboADOEvent2, cboADOEvent2))
            add((code == QLatin1String("MARG") ? QStringLiteral("Margin ") : QStringLiteral("Profit ")) +
                g.g_strCurSymbol.trimmed() + QStringLiteral(" : ") + text(cboADOEvent2).trimmed());
    } else if (code == QLatin1String("FUEX")) {
        // Only the title is kept; whatever criteria were gathered before are dropped.
        HeaderLines = QStringList{HeaderLines[0]};
    } else if (isOneOf(code, {"RECS", "SNET", "SNAE"})) {
        add(QStringLiteral("Order By ") + text(cboADOEvent1).trimmed());
        QString sheetType;
        if (m_rsADOEvent2 && !m_rsADOEvent2->EOF_() && !m_rsADOEvent2->BOF_())
            sheetType = vb::NzStr(m_rsADOEvent2->Fields(QStringLiteral("Code")).Value()).trimmed();
        // The sheet type is tested before the code, so a milk sheet takes its own title even when
        // the code is SNET or SNAE. If neither the type nor the code matches, the title stays as
        // it was.
        if (sheetType == QLatin1String("M"))
            HeaderLines[0] = QStringLiteral("Milk Recording Sheet");
        else if (code == QLatin1String("SNET"))
            HeaderLines[0] = QStringLiteral("No EarTag Sheep");
        else if (code == QLatin1String("SNAE"))
            HeaderLines[0] = QStringLiteral("Sheep Not Seen With: ");
    } else if (code == QLatin1String("SMVT")) {
        const QString allEvent2 = allOf(ulvcboEvent2);
        // A specific movement replaces its type: the type is printed only while the movement list
        // stands at "all", and the next line prints the movement when it does not.
        if (chosen(ulvcboADOEvent1, cboADOEvent1) && text(cboADOEvent2) == allEvent2)
            add(QStringLiteral("Movement Type : ") + text(cboADOEvent1).trimmed());
        if (text(cboADOEvent2) != allEvent2) add(QStringLiteral("Movement : ") + text(cboADOEvent2).trimmed());
        if (chosen(ulvcboEvent1, cboEvent1)) add(QStringLiteral("Source : ") + text(cboEvent1).trimmed());
        if (chosen(ulvcboEvent2, cboEvent2)) add(QStringLiteral("Destination : ") + text(cboEvent2).trimmed());
        if (!text(txtEvent1).isEmpty()) add(caption(lbltxtEvent[1]) + QStringLiteral(" : ") + text(txtEvent1).trimmed());
    } else if (code == QLatin1String("SMED")) {
        // An event group is reported only when no single event is chosen, since the event already
        // says more than its group.
        if (chosen(ulvcboADOEvent1, cboADOEvent1) && !chosen(ulvcboEvent1, cboEvent1))
            add(QStringLiteral("Event Group : ") + text(cboADOEvent1).trimmed());
        if (chosen(ulvcboEvent1, cboEvent1)) add(QStringLiteral("Event : ") + text(cboEvent1).trimmed());
        if (chosen(ulvcboEvent2, cboEvent2)) add(QStringLiteral("Operator : ") + text(cboEvent2).trimmed());
        if (!text(txtEvent1).isEmpty()) add(QStringLiteral("Batch No : ") + text(txtEvent1).trimmed());
        // The comment search is reported only when one of these two stock type settings is on;
        // otherwise text left in the box is ignored.
        if (!text(txtEvent2).isEmpty() && (m_blnDiaryStockType || m_blnAllStockTypes))
            add(QStringLiteral("Comment like : ") + text(txtEvent2).trimmed());
    } else if (code == QLatin1String("SSAL")) {
        if (chosen(ulvcboEvent2, cboEvent2)) add(QStringLiteral("Destination : ") + text(cboEvent2).trimmed());
        if (!text(txtEvent1).isEmpty())
            add(caption(lbltxtEvent[1]).trimmed() + QStringLiteral(" : ") + text(txtEvent1).trimmed());
    } else if (isOneOf(code, {"SVPF", "FTSH"})) {
        // The view decides the title. The first three cases replace it outright, the last joins
        // the tab's caption to it, and any other view leaves it alone.
        if (view == QLatin1String("BULLPRF"))
            HeaderLines[0] = QStringLiteral("Service Bull Statistics");
        else if (view == QLatin1String("CUSUM"))
            HeaderLines[0] = QStringLiteral("Service CuSum");
        else if (isOneOf(view, {"SRVINT", "SRVCOW"}))
            HeaderLines[0] = QStringLiteral("Service Performance");
        else if (isOneOf(view, {"INTERVALS", "TIMING", "SUBRATE", "FAILED", "HEAT"}))
            joinView(plainCaption);
    } else if (code == QLatin1String("CAF")) {
        if (chosen(ulvcboEvent1, cboEvent1)) {
            // As with the animals' own type box, text equal to the current row's STName is an
            // enterprise and anything else is taken as a tag or code, here for the cows.
            if (text(cboEvent1) == fieldText(m_rsEvents, "STName"))
                add(QStringLiteral("Cow Enterprise : ") + text(cboEvent1).trimmed());
            else
                add(QStringLiteral("Cows with EarTag/Mgt Code : '") + text(cboEvent1).trimmed() + QLatin1Char('\''));
        }
        if (chosen(ulvcboEvent2, cboEvent2)) add(QStringLiteral("Cow Group : ") + text(cboEvent2).trimmed());
        if (chosen(ulvcboADOEvent1, cboADOEvent1)) add(QStringLiteral("Cows in Lactation : ") + text(cboADOEvent1).trimmed());
    } else if (code == QLatin1String("FEED")) {
        if (chosen(ulvcboEvent1, cboEvent1)) add(QStringLiteral("Feed Name : ") + text(cboEvent1));
        if (chosen(ulvcboADOEvent1, cboADOEvent1)) add(QStringLiteral("Feed Method : ") + text(cboADOEvent1));
        if (chosen(ulvcboADOEvent2, cboADOEvent2)) add(QStringLiteral("Feed Status : ") + text(cboADOEvent2));
        if (!text(txtEvent1).trimmed().isEmpty()) add(QStringLiteral("Batch No : ") + text(txtEvent1).trimmed());
        if (!text(txtEvent2).trimmed().isEmpty()) add(QStringLiteral("Comment : ") + text(txtEvent2).trimmed());
    } else if (code == QLatin1String("LCSR")) {
        if (chosen(ulvcboEvent1, cboEvent1)) add(QStringLiteral("Event : ") + text(cboEvent1).trimmed());
        if (tabKey != QLatin1String("DETAILS")) joinView(tabCaption);
    } else if (code == QLatin1String("HHA")) {
        // The chosen event takes the place of the word "Event" and " Reporter" is then removed, so
        // a title such as "Event Reporter" with "Lameness" chosen prints as "Lameness".
        HeaderLines[0] = Shared_Functions::ReplaceText(HeaderLines[0], QStringLiteral("Event"), text(cboEvent1).trimmed());
        HeaderLines[0] = Shared_Functions::ReplaceText(HeaderLines[0], QStringLiteral(" Reporter"), QString());
        if (chosen(ulvcboADOEvent2, cboADOEvent2)) add(QStringLiteral("Quarter : ") + text(cboADOEvent2).trimmed());
        if (chosen(ulvcboEvent1, cboEvent1) && chosen(ulvcboADOEvent3, cboADOEvent3)) {
            const long lame = xavora::pf->GetDSFixedNo(QStringLiteral("L"), {}, true);
            // The lesion type belongs to lameness only, so the current event's number must equal
            // the one looked up for "L". A missing event row counts as 0, and the test for a
            // non-zero number keeps that from matching a failed lookup that also gives 0.
            if (lame != 0 && vb::CLng(vb::Nz(m_rsEvents && !m_rsEvents->EOF_()
                                                  ? m_rsEvents->Fields(QStringLiteral("DSIDNo")).Value()
                                                  : vb::Variant(0),
                                              vb::Variant(0))) == lame)
                add(QStringLiteral("Lesion Type : ") + text(cboADOEvent3).trimmed());
        }
        if (!text(txtEvent1).isEmpty()) add(QStringLiteral("Text in Comment : ") + text(txtEvent1).trimmed());
        if (!text(txtEvent2).isEmpty()) add(QStringLiteral("Special Search: ") + text(txtEvent2).trimmed());
        if (tabKey != QLatin1String("DETAILS")) joinView(tabCaption);
    } else if (isOneOf(code, {"HPSCC", "HPMA", "CALM", "MACON", "HLMOB", "MBCS", "MOLA"})) {
        if (code == QLatin1String("MACON")) labelLine(lbldtpEvent[1], QStringLiteral(": "), dateOf(dtpEvent1, "dd/mm/yy"));
        if (isOneOf(code, {"HPSCC", "HPMA", "MACON"})) {
            // The first criterion is printed even when it stands at "all"; the second and third
            // appear only when something is chosen.
            labelLine(lblcboADOEvent[1], QStringLiteral(": "), text(cboADOEvent1));
            if (chosen(ulvcboADOEvent2, cboADOEvent2))
                labelLine(lblcboADOEvent[2], QStringLiteral(": "), text(cboADOEvent2));
            if (chosen(ulvcboADOEvent3, cboADOEvent3))
                labelLine(lblcboADOEvent[3], QStringLiteral(": "), text(cboADOEvent3));
        }
        if (isOneOf(code, {"HLMOB", "MBCS"})) {
            // The score criteria depend on the tab: the trend prints its criterion only if one is
            // chosen, the monthly view prints it regardless, and the quarterly view prints two.
            if (tabKey == QLatin1String("SCORETREND")) {
                if (chosen(ulvcboPMBCriteria3, cboPMBCriteria3))
                    labelLine(lblPMBCriteria[3], QStringLiteral(": "), text(cboPMBCriteria3));
            } else if (tabKey == QLatin1String("SCOREMONTHLY")) {
                labelLine(lblPMBCriteria[3], QStringLiteral(": "), text(cboPMBCriteria3));
            } else if (tabKey == QLatin1String("SCOREQUARTERLY")) {
                labelLine(lblPMBCriteria[3], QStringLiteral(": "), text(cboPMBCriteria3));
                labelLine(lblPMBCriteria[4], QStringLiteral(": "), text(cboPMBCriteria4));
            }
        }
        // The overview replaces the title. The detail and drill-down tabs named below keep the
        // title unchanged, and every other tab has its caption joined, so a new detail tab must be
        // added to that list to stay plain.
        if (tabKey == QLatin1String("MOBOVERVIEW"))
            HeaderLines[0] = QStringLiteral("Herd Overview (of Cows Scored on both occasions)");
        else if (!isOneOf(tabKey, {"DUEDETAIL", "CALMDRILLDOWN", "MACONDRILLDOWN", "MADRILLDOWN", "SCCDRILLDOWN",
                                   "SCOREDETAIL", "MOLADRILLDOWN", "SCCDETAIL", "MADETAIL", "CALMDETAIL",
                                   "MACONDETAIL"}))
            joinView(plainCaption);
    } else if (isOneOf(code, {"ISCC", "MCPS", "SCCAL"})) {
        labelLine(lblcboADOEvent[1], QStringLiteral(": "), text(cboADOEvent1));
        if (chosen(ulvcboADOEvent2, cboADOEvent2)) labelLine(lblcboADOEvent[2], QStringLiteral(": "), text(cboADOEvent2));
        if (chosen(ulvcboADOEvent3, cboADOEvent3)) labelLine(lblcboADOEvent[3], QStringLiteral(": "), text(cboADOEvent3));
    } else if (code == QLatin1String("DOLD")) {
        add(QStringLiteral("Due to Calve by : ") + dateOf(dtpFrom) + QStringLiteral(" (") + text(txtEvent1) +
            QStringLiteral(" Days Dry)"));
    } else if (code == QLatin1String("DOLC")) {
        // The same calculation as for FDDC in BuildPrintHeaderLines, with the second box giving
        // the earlier date.
        add(QStringLiteral("Calved : ") + daysBeforeToday(text(txtEvent2)) + QStringLiteral(" To ") +
            daysBeforeToday(text(txtEvent1)));
    } else if (code == QLatin1String("EMED")) {
        // BuildPrintHeaderLines stops early for this code, so its date range and criteria are
        // added here from a separate set of controls.
        if (ticked(chkPMBUseDates))
            add(QStringLiteral("Event Date FROM : ") + dateOf(dtpPMBCriteriaFrom, "dd/mm/yy") + QStringLiteral(" TO: ") +
                dateOf(dtpPMBCriteriaTo, "dd/mm/yy"));
        if (chosen(ulvcboRType, cboRType)) add(QStringLiteral("Status: ") + text(cboRType));
        if (chosen(ulvcboRPhysGroup, cboRPhysGroup)) add(QStringLiteral("Sex: ") + text(cboRPhysGroup).trimmed());
    } else if (code == QLatin1String("EREC")) {
        add(QStringLiteral("Recording Date: ") + text(cboRType));
    } else if (code == QLatin1String("EPRO")) {
        add(QStringLiteral("Code: ") + text(cboRType));
    } else if (isOneOf(code, {"PPN", "SBN", "MMN"})) {
        if (chosen(ulvcboADOEvent1, cboADOEvent1))
            add(QStringLiteral("Notification Status: ") + text(cboADOEvent1).trimmed());
        if (!text(txtEvent1).trimmed().isEmpty())
            labelLine(lbltxtEvent[1], QStringLiteral(": "), text(txtEvent1).trimmed());
        if (!text(txtEvent2).trimmed().isEmpty())
            labelLine(lbltxtEvent[2], QStringLiteral(": "), text(txtEvent2).trimmed());
    } else if (code == QLatin1String("TBMS")) {
        // These criteria sit in the "R" boxes and not in the ordinary animal boxes, which were
        // skipped for this code by the early return in BuildPrintHeaderLines.
        if (chosen(ulvcboRType, cboRType)) add(QStringLiteral("Enterprise : ") + text(cboRType).trimmed());
        if (chosen(ulvcboRPhysGroup, cboRPhysGroup)) add(QStringLiteral("Group : ") + text(cboRPhysGroup).trimmed());
        // The unit letter follows the program-wide days setting, so the label reads "Age Range
        // (D)" or "Age Range (M)".
        if (chosen(ulvcboRBreed, cboRBreed))
            add(QStringLiteral("Age Range (") + (g.g_blnDaysView ? QStringLiteral("D") : QStringLiteral("M")) +
                QStringLiteral(") : ") + text(cboRBreed).trimmed());
        if (chosen(ulvcboRSex, cboRSex)) add(QStringLiteral("Status : ") + text(cboRSex).trimmed());
    } else if (code == QLatin1String("GPM")) {
        if (chosen(ulvcboEvent1, cboEvent1)) add(QStringLiteral("Group Enterprise : ") + text(cboEvent1).trimmed());
        if (chosen(ulvcboEvent2, cboEvent2)) add(QStringLiteral("Group : ") + text(cboEvent2).trimmed());
    }

    // This starts a new test outside the chain above. In the scatter plot view the first criterion
    // takes its caption from another label, though the value comes from the same list.
    if (code == QLatin1String("MMP")) {
        add(caption(view == QLatin1String("SCATTERPLOT") ? lblPMBCriteria[1] : lblcboADOEvent[1]) +
            QStringLiteral(" : ") + text(cboADOEvent1).trimmed());
        if (chosen(ulvcboADOEvent2, cboADOEvent2))
            add(caption(lblcboADOEvent[2]) + QStringLiteral(" : ") + text(cboADOEvent2).trimmed());
    } else if (isOneOf(code, {"FTCO", "FTPR"})) {
        // These four views print no date range here even when the date box is ticked.
        if (ticked(chkUseDate) && !isOneOf(view, {"PREGNANCY", "CONCEPTION", "RATESUMMARY", "REPRO"}))
            add(caption(chkUseDate) + QStringLiteral(" : FROM ") + dateOf(dtpFrom, "dd/mm/yy") + QStringLiteral(" TO: ") +
                dateOf(dtpTo, "dd/mm/yy"));
        if (chosen(ulvcboADOEvent1, cboADOEvent1))
            add(caption(lblcboADOEvent[1]) + QStringLiteral(" : ") + text(cboADOEvent1).trimmed());
        if (ticked(chkEvent1)) add(caption(chkEvent1));
        if (view == QLatin1String("PREGNANCY") && ticked(chkPMBCriteria)) add(caption(chkPMBCriteria));
    }
    if (isOneOf(code, {"FTCO", "FTSU", "MMP", "FTPR"})) {
        // These views add their caption to the title, whereas SHCUSUM replaces it. A view in
        // neither group prints under the report's own title.
        if (isOneOf(view, {"PERFORM", "PREGNANCY", "CONCEPTION", "RATESUMMARY", "QUALITY", "YIELDSUM", "COWYIELD",
                           "100D", "REPRO"}))
            joinView(plainCaption);
        else if (view == QLatin1String("SHCUSUM"))
            HeaderLines[0] = QStringLiteral("Service CuSum");
        // The kind of report is added only for these two views, so a choice left in the list does
        // not show up under the others.
        if (isOneOf(view, {"CONCEPTION", "QUALITY"}) && chosen(ulvcboPMBCriteria1, cboPMBCriteria1))
            add(QStringLiteral("Report : ") + text(cboPMBCriteria1));
    }
}
