// The report screen's animal selection: the criteria of the panel "The
// Animals : (Current Detail)" and the report groups written onto a selection
// object, with the columns each report code needs; for the sheep reports that
// mix individually recorded and group-recorded sheep, the queries of both
// sides saved under this computer's names.
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/ui/ulvCombo.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/ListView.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"


using namespace screenlists;

namespace {

// A picker's date in text form, as the selection takes its dates.
QString PickerDate(const forms::DTPicker* dtp)
{
    if (!dtp) return QString();
    const vb::Variant v = dtp->Value();
    return v.IsNull() || v.IsEmpty() ? QString() : vb::CStr(vb::Variant(vb::CDate(v)));
}

} // namespace

bool frmGenericAniReport::ShowsAllItem(const ulvCombo* wrapper, const forms::ComboBox* box) const
{
    if (!wrapper || !box) return false;
    return box->Text() == wrapper->EXTRA_FIRST_ITEM();
}

void frmGenericAniReport::ApplyCommonCriteria(clsAniSelectSelections& sel, const std::initializer_list<const char*> members)
{
    const QString code = m_Reports->m_strRpt;
    for (const char* m : members) {
        const QString member = QString::fromLatin1(m);
        if (member == QLatin1String("LSIDType")) {
            sel.LSIDType = ShowsAllItem(ulvcboType.get(), cboType) ? m_Reports->m_strLSType
                                                                  : FieldText(m_rsStockTypes, "STType").trimmed();
        } else if (member == QLatin1String("Group")) {
            const QString text = cboPhysGroup ? cboPhysGroup->Text() : QString();
            if (vb::Like(text, QStringLiteral("*[*?]*")) || ShowsAllItem(ulvcboPhysGroup.get(), cboPhysGroup))
                sel.Group = 0;
            else
                sel.Group = vb::CLng(m_rsGroups && !m_rsGroups->EOF_() ? m_rsGroups->Fields(QStringLiteral("SLGNo")).Value()
                                                                      : vb::Variant(0));
        } else if (member == QLatin1String("PartGroupName")) {
            const QString text = cboPhysGroup ? cboPhysGroup->Text() : QString();
            sel.PartGroupName = vb::Like(text, QStringLiteral("*[*?]*")) ? vb::LikeTyped(text) : QString();
        } else if (member == QLatin1String("BreedCode")) {
            sel.BreedCode = ShowsAllItem(ulvcboBreed.get(), cboBreed) ? QString() : FieldText(m_rsBreeds, "BrdCode").trimmed();
        } else if (member == QLatin1String("Sex")) {
            const QString text = cboSex ? cboSex->Text().trimmed().toUpper() : QString();
            if (text != QLatin1String("MALE") && text != QLatin1String("FEMALE"))
                sel.Sex = ShowsAllItem(ulvcboSex.get(), cboSex) ? QString() : FieldText(m_rsSex, "Sex").trimmed();
        } else if (member == QLatin1String("RealSex")) {
            sel.RealSex = ShowsAllItem(ulvcboSex.get(), cboSex) ? QString() : FieldText(m_rsSex, "SexReal").trimmed();
        } else if (member == QLatin1String("Status")) {
            sel.Status = ShowsAllItem(ulvcboStatus.get(), cboStatus)
                             ? 0
                             : vb::CLng(m_rsStatus && !m_rsStatus->EOF_() ? m_rsStatus->Fields(QStringLiteral("Code")).Value()
                                                                         : vb::Variant(0));
        } else if (member == QLatin1String("WeightRange")) {
            sel.WeightRange(cboWeight ? cboWeight->Text().trimmed() : QString());
        } else if (member == QLatin1String("AgeRange")) {
            sel.AgeRange(cboAge ? cboAge->Text().trimmed() : QString());
        } else if (member == QLatin1String("LactRange")) {
            if (!m_blnLactNoForSex || ShowsAllItem(ulvcboLactNo.get(), cboLactNo))
                sel.LactRange(QString());
            else
                sel.LactRange(cboLactNo ? cboLactNo->Text() : QString());
        } else if (member == QLatin1String("DOBFrom")) {
            sel.DOBFrom = code == QLatin1String("CAF") && chkDOB && chkDOB->Value() == 1 ? PickerDate(dtpDoBFrom) : QString();
        } else if (member == QLatin1String("LastCalved")) {
            if (chkLastCalved && chkLastCalved->Value() == 1 && m_blnLastCalvedOn) {
                sel.LastCalvedFrom = PickerDate(dtpLCFrom);
                sel.LastCalvedTo = PickerDate(dtpLCTo);
            }
        }
    }
}

void frmGenericAniReport::ApplyReturnsByCode(clsAniSelectReturns& ret, const QString& strRecSheetType,
                                             bool blnIdentifierPath)
{
    const QString code = m_Reports->m_strRpt;
    const auto in = [&code](std::initializer_list<const char*> codes) { return IsOneOf(code, codes); };
    const bool recs = code == QLatin1String("RECS");
    const bool sheetS = recs && strRecSheetType == QLatin1String("S");
    const bool sheetM = recs && strRecSheetType == QLatin1String("M");
    const bool udder = in({"HPSCC", "HPMA"});
    const bool cowLists = in({"ISCC", "MCPS", "SCCAL", "DOLC", "DOLD"});
    const bool herdFiles = in({"LREC", "BCMS", "NIHL"});

    // Every flag is written on every call, in this order; a flag that turns
    // others on is never undone by a later False here.
    ret.DaysOnFarm(code == QLatin1String("PPR"));
    // The conception analysis reads each animal's tag, type, birth date and
    // departure from the selection.
    const bool conception = code == QLatin1String("FTCO");
    // The individual cell-count list reads only the cows' tags, names and
    // management codes of the selection (its run reads their numbers): its
    // selection is worked out without the other cow lists' columns, the
    // fertility figures and the calvings among them.
    const bool cellCounts = code == QLatin1String("ISCC");
    // The action list and the cow performance list read the cows' tags,
    // names and management codes of the selection, and the action list
    // besides their lactation numbers: the departures, sales, sources and
    // pedigrees the drying-off lists read are not worked out for them.  (The
    // cow performance list works out the due dates of the cows it shows
    // itself, not those of every cow of the selection.)
    const bool actionOrPerformance = in({"SCCAL", "MCPS"});
    const bool cowListColumns = cowLists && !cellCounts && !actionOrPerformance;
    ret.DestinationData = in({"PPR", "SALE", "MARG", "FTSH"}) || udder || cowListColumns || conception;
    ret.DLWG(in({"PPR", "COST"}));
    ret.FirstLWeight = in({"PPR", "COST"});
    ret.LastDWeight = in({"PPR", "SALE"});
    ret.LastLWeight = in({"PPR", "SALE", "COST"}) || sheetS;
    ret.LastSLWeight = code == QLatin1String("SALE");
    ret.MilkStatus = sheetM;
    ret.PurchaseData = in({"PPR", "SALE", "COST", "MARG"});
    ret.QuaranteenStatus = sheetM;
    ret.SaleData = in({"PPR", "SALE", "COST", "MARG"}) || udder || cowListColumns;
    ret.SourceData = in({"PPR", "SALE", "COST", "MARG", "WEIG"}) || udder || cowListColumns;
    ret.TreatmentRequired = sheetM;
    ret.DamDetail = herdFiles;
    ret.GenDamDetail = herdFiles;
    ret.SireDetail = herdFiles;
    ret.BSPSStatus = herdFiles;
    // "LCSR" does not take the last calving on the identifier path.  The
    // herd health analysis works out each animal's last and previous
    // calvings from the calvings it reads itself.
    ret.LastCalved = m_blnLastCalvedOn || in({"CAF", "STM"}) || (code == QLatin1String("LCSR") && !blnIdentifierPath);
    ret.PrevCalved = in({"LCSR", "STM"});
    ret.MROID = recs ? MRO_WITH_MCODE : MRO_NONE;
    ret.DueDate = udder || cowListColumns;
    ret.LactNo = udder || cowListColumns || code == QLatin1String("SCCAL");
    // The service and milk analyses read tag, code, type and birth date; the
    // score analyses birth date and status.
    const bool analyses = in({"FTSH", "SVPF", "MMP"});
    const bool scores = in({"MBCS", "HLMOB"});
    ret.EarTag = cowLists || code == QLatin1String("TBMS") || conception || analyses;
    ret.MgtCode = cowLists || analyses;
    ret.PedDetail = cowListColumns;
    ret.TBTesting = code == QLatin1String("TBMS");
    ret.DOBDetail = code == QLatin1String("TBMS") || conception || analyses || scores;
    ret.LSType = conception || analyses;
    if (scores) ret.CurrentStatus = true;
}

void frmGenericAniReport::LoadRptData(std::shared_ptr<clsAniSelectSQL>& objAniSelect, std::int32_t& lngLSIDNoOut,
                                      const QString& strRecSheetType, std::int32_t lngGroupNo)
{
    clsAniSelectSQL& sel = *objAniSelect;
    clsAniSelectSelections& crit = *sel.Selection;
    const QString code = m_Reports->m_strRpt;
    const QString lsType = m_Reports->m_strLSType;
    const auto in = [&code](std::initializer_list<const char*> codes) { return IsOneOf(code, codes); };

    // The stock-type box names a stock type, the all item, or else an animal.
    const QString typeText = cboType ? cboType->Text() : QString();
    const bool allTypes = ShowsAllItem(ulvcboType.get(), cboType);
    const bool namesType = xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, typeText, QStringLiteral("STName"));

    if (!namesType && !allTypes) {
        // An ear tag or management code typed into the stock-type box.
        if (in({"SREL", "ANIR"})) {
            Temp_Shared_Stuff::AnimalMatch match;
            if (Temp_Shared_Stuff::FindAnimalByEarTag(typeText, match, true)) {
                lngLSIDNoOut = match.lngLSIDNo;
                return;
            }
            Temp_Shared_Stuff::AnimalMatch byCode;
            if (Animal_Functions::FindAnimalByMgtCode(typeText, byCode, true)) lngLSIDNoOut = byCode.lngLSIDNo;
            return;
        }
        crit.EarTag = typeText;
        crit.LSIDType = lsType;
        ApplyCommonCriteria(crit, {"LastCalved"});
        ApplyReturnsByCode(*sel.Returns, strRecSheetType, true);
        if (lsType == QLatin1String("S")) {
            m_blnAllStockTypes = false;
            m_blnDiaryStockType = false;
        }
        return;
    }

    if (lsType != QLatin1String("S")) {
        if (in({"ANIR", "EMED", "EREC", "EPRO"})) return;
        ApplyCommonCriteria(crit, {"LSIDType", "Group", "PartGroupName", "BreedCode", "Sex", "RealSex", "Status",
                                   "WeightRange", "AgeRange", "LactRange", "DOBFrom", "LastCalved"});
        crit.LSIDTypeTB = code == QLatin1String("TBMS");
        if (lvPMBCriteriaGrp && lvPMBCriteriaGrp->ListItems().Count() > 0) {
            auto& items = lvPMBCriteriaGrp->ListItems();
            crit.ReportGroupA = items.Item(QStringLiteral("A"))->Checked();
            crit.ReportGroupB = items.Item(QStringLiteral("B"))->Checked();
            crit.ReportGroupC = items.Item(QStringLiteral("C"))->Checked();
        }
        ApplyReturnsByCode(*sel.Returns, strRecSheetType, false);
        return;
    }

    // Sheep.
    if (code == QLatin1String("SFGN")) return;
    if (xavora::g_intSheepRecordMode == 2) {
        m_blnAllStockTypes = allTypes;
        if (!allTypes) m_blnDiaryStockType = xavora::pf->IsAniTypeDiary(FieldText(m_rsStockTypes, "STType").trimmed());
    } else {
        m_blnAllStockTypes = false;
        m_blnDiaryStockType = xavora::g_intSheepRecordMode == 1;
    }
    const bool individualWanted = m_blnAllStockTypes || !m_blnDiaryStockType;
    const bool diaryWanted = m_blnAllStockTypes || m_blnDiaryStockType;
    const QString pcid = xavora::g->g_strPCID;

    const bool neverTwoPasses = in({"SLDN", "SSVP", "SLSW", "SLDT", "SEHS", "NOAHH", "RECS", "SFPD", "SFDL", "SFNS",
                                    "SFFL", "SFET", "SNET", "SNAE", "FEED", "HHA", "STM"});
    const bool twoPasses = code == QLatin1String("SMED") ? diaryWanted : !neverTwoPasses;
    if (twoPasses) {
        if (!in({"SPRM", "SMVT", "SLAM", "SFIN", "SSAL", "SMED"})) return;
        const QString groupText = cboPhysGroup ? cboPhysGroup->Text() : QString();
        const bool wildGroup = vb::Like(groupText, QStringLiteral("*[*?]*"));
        const bool smvt = code == QLatin1String("SMVT");
        const auto passGroup = [&] {
            crit.Group = wildGroup || ShowsAllItem(ulvcboPhysGroup.get(), cboPhysGroup) || smvt ? 0 : lngGroupNo;
            crit.PartGroupName = wildGroup && !smvt ? vb::LikeTyped(groupText) : QString();
        };

        // Individually recorded sheep: the sex choice does not apply.
        sel.SubQueryName = QStringLiteral("TEMP_IS_SELECT_SUBBASE") + pcid;
        sel.Sheep_Mix_Selection = true;
        sel.IndividualStyle = true;
        ApplyCommonCriteria(crit, {"LSIDType", "BreedCode"});
        passGroup();
        const QString sexText = cboSex ? cboSex->Text() : QString();
        if (sexText != QLatin1String("MALE") && sexText != QLatin1String("FEMALE")) crit.Sex.clear();
        crit.RealSex.clear();
        xavora::g->DBDll->CreateQueryDef(QStringLiteral("TEMP_IS_SELECT_BASE") + pcid, sel.sql());

        // Group-recorded sheep.
        sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASE") + pcid;
        sel.Sheep_Mix_Selection = true;
        sel.IndividualStyle = false;
        ApplyCommonCriteria(crit, {"LSIDType", "BreedCode"});
        passGroup();
        ApplyCommonCriteria(crit, {"Sex", "RealSex"});
        xavora::g->DBDll->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASE") + pcid, sel.sql());
        return;
    }

    const bool feedOrNoah = in({"FEED", "NOAHH"});
    // The reports of recorded sheep alone read this selection whatever the
    // flock's style: where only flocks are kept it still selects the sheep
    // recorded one by one (none), never the whole farm.
    const bool recordedSheepOnly = in({"SLDN", "SSVP", "SLSW", "SLDT", "SEHS", "RECS", "SFPD", "SFDL", "SFNS", "SFFL",
                                       "SFET", "SNET", "SNAE"});
    if ((individualWanted || recordedSheepOnly) && code != QLatin1String("STM")) {
        if (!in({"SFPD", "SFDL", "SFNS", "SFFL", "SFET", "RECS", "SLSW", "SSVP", "SLDT", "SLDN", "SEHS", "SNET", "SNAE",
                 "SMED", "NOAHH", "FEED", "HHA"}))
            vb::Raise(88002, QStringLiteral("frmGenericAniReport - LoadRptData: Unknown Report Type"),
                      QStringLiteral("Unknown Report Type"));
        sel.ADOQuery = feedOrNoah;
        sel.IndividualStyle = true;
        sel.DiaryStyle = m_blnAllStockTypes && feedOrNoah;
        ApplyCommonCriteria(crit, {"LSIDType", "Group", "PartGroupName", "BreedCode", "Sex", "RealSex", "Status",
                                   "WeightRange", "AgeRange", "LactRange", "DOBFrom"});
        crit.Exclude_Unknowns = code == QLatin1String("SNAE");
        crit.Unknown_Select = code == QLatin1String("SNET");
        clsAniSelectReturns& ret = *sel.Returns;
        const bool noTags = in({"SNET", "SNAE"});
        const bool recs = code == QLatin1String("RECS");
        ret.DestinationData = noTags;
        ret.SaleData = noTags;
        ret.SourceData = noTags;
        ret.LastLWeight = noTags || (recs && strRecSheetType == QLatin1String("S"));
        const bool milkSheet = noTags || (recs && strRecSheetType == QLatin1String("M"));
        ret.MilkStatus = milkSheet;
        ret.QuaranteenStatus = milkSheet;
        ret.TreatmentRequired = milkSheet;
        // (The herd health analysis reads its calvings itself.)
        ret.LastCalved = false;
        ret.PrevCalved = false;
    }
    if (!feedOrNoah) return;

    // The sides of a feed or medicine-use report, joined when both are wanted.
    QString individualText, diaryText;
    if (individualWanted) {
        sel.SubQueryName = QStringLiteral("TEMP_IS_SELECT_SUBBASE") + pcid;
        individualText = sel.sql();
    }
    if (diaryWanted) {
        sel.ADOQuery = true;
        sel.IndividualStyle = false;
        sel.DiaryStyle = true;
        sel.CallForDiarySide = true;
        sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASE") + pcid;
        ApplyCommonCriteria(crit, {"LSIDType", "Group", "PartGroupName", "BreedCode", "Sex", "RealSex"});
        diaryText = sel.sql();
    }
    QString query;
    if (!individualText.trimmed().isEmpty() && !diaryText.trimmed().isEmpty())
        query = QStringLiteral("(") + individualText + QStringLiteral(") UNION ALL (") + diaryText + QStringLiteral(")");
    else if (!diaryText.trimmed().isEmpty())
        query = diaryText;
    else
        query = individualText;
    xavora::g->DBDll->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASE") + pcid, query);
}
