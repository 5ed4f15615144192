#include "libs/shared/blocks/clsBlockDisplay.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/rtf/Rtf.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kWelcomeNote = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}"
    "{\\colortbl ;\\red0\\green128\\blue255;}\\viewkind4\\uc1\\pard\\b\\f0\\fs17 Welcome to Vet Notes.\\par\\par "
    "\\b0 You can add any information you require in notes which will be shown each time you look at this "
    "report.\\par\\par To get started double click this note or click the \\cf1 'New Note'\\cf0  button "
    "below\\par }");
const QString kNoNotesHead = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}"
    "{\\colortbl ;\\red0\\green128\\blue255;}\\viewkind4\\uc1\\pard\\b\\f0\\fs17 ");
const QString kNoNotesTail = QStringLiteral("\\par\\par \\b0}");
const QString kReportingOnly = QStringLiteral(
    "Unable to perform this task as you are set to 'Reporting Only'.\r\r"
    "Please contact your Administrator / Ulvor for further assistance if required.");

bool isTileMode(std::int16_t mode) { return mode == 2 || mode == 3; }

QString doubledAmpersands(QString s) { return s.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// Keeps the holder form from repainting until the guard ends, whatever happens.
class DrawingFreeze {
public:
    explicit DrawingFreeze(forms::Form* form) : m_form(form)
    {
        if (m_form) {
            m_wasEnabled = m_form->updatesEnabled();
            m_form->setUpdatesEnabled(false);
        }
    }
    ~DrawingFreeze()
    {
        if (m_form && m_wasEnabled) {
            m_form->setUpdatesEnabled(true);
            m_form->update();
        }
    }
    DrawingFreeze(const DrawingFreeze&) = delete;
    DrawingFreeze& operator=(const DrawingFreeze&) = delete;

private:
    QPointer<forms::Form> m_form;
    bool m_wasEnabled = true;
};

// Tells a "Reporting Only" user that writing is refused; True when refused.
bool refusedReportingOnly(forms::Form* owner)
{
    if (!ulvshared::g || !ulvshared::g->g_blnRPT)
        return false;
    forms::MsgBoxCenterOnForm(owner, kReportingOnly, forms::vbCritical | forms::vbOKOnly,
                              ulvshared::g->g_strProgName);
    return true;
}

} // namespace

clsBlockDisplay::clsBlockDisplay() = default;

clsBlockDisplay::~clsBlockDisplay()
{
    m_MiniNoteForm = nullptr;
    if (m_ctlscroller && m_scrollerAlive) {
        m_ctlscroller->Change = nullptr;
        m_ctlscroller->Scroll = nullptr;
    }
    m_ctlscroller = nullptr;
    ClearNotes();
}

void clsBlockDisplay::scroller(forms::ScrollBar* ctlscroller)
{
    if (m_ctlscroller && m_scrollerAlive && m_ctlscroller != ctlscroller) {
        m_ctlscroller->Change = nullptr;
        m_ctlscroller->Scroll = nullptr;
    }
    m_ctlscroller = ctlscroller;
    m_scrollerAlive = ctlscroller ? ctlscroller->widget() : nullptr;
    if (ctlscroller) {
        ctlscroller->Change = [this] { m_ctlscroller_Change(); };
        ctlscroller->Scroll = [this] { m_ctlscroller_Change(); };
    }
}

clsBlockDisplay::BlockPtr clsBlockDisplay::Block(const QString& sNoteID) const
{
    for (const auto& [key, block] : m_dicNotes)
        if (key == sNoteID)
            return block;
    return nullptr;
}

void clsBlockDisplay::addBlock(const BlockPtr& block)
{
    if (Block(block->NoteID()))
        vb::Raise(457, QStringLiteral("clsBlockDisplay"),
                  QStringLiteral("This key is already associated with an element of this collection"));
    m_dicNotes.emplace_back(block->NoteID(), block);
}

void clsBlockDisplay::removeBlock(const QString& key)
{
    auto it = std::find_if(m_dicNotes.begin(), m_dicNotes.end(), [&](const auto& e) { return e.first == key; });
    if (it == m_dicNotes.end())
        return;
    BlockPtr gone = std::move(it->second);
    m_dicNotes.erase(it);
}

void clsBlockDisplay::ClearNotes()
{
    // Released in order, each removing its controls.
    std::vector<std::pair<QString, BlockPtr>> gone;
    gone.swap(m_dicNotes);
    gone.clear();
}

int clsBlockDisplay::templateCount() const
{
    // The template lives on the holder form; with the form gone there is none.
    if (!m_picTemplate || !m_MiniNoteForm)
        return 0;
    return static_cast<int>(m_MiniNoteForm->ControlArray(m_picTemplate->Name()).size());
}

clsBlockDisplay::BlockPtr clsBlockDisplay::makePlaceholder(const QString& sText) const
{
    auto block = std::make_shared<clsBlockDisplay_Block>();
    block->SetMode(m_intMode);
    block->NoteID(QStringLiteral("-2"));
    if (m_intMode == 0) {
        block->NoteDate(vb::Today());
        block->AmendDate(vb::Today());
        block->OperatorName(QStringLiteral("Welcome To:"));
        block->OperatorPosition(QStringLiteral("Vet Notes"));
        block->NoteContents(sText);
        block->NoteAreaCode(m_noteReport);
    }
    return block;
}

// ---- Drawing and scrolling

void clsBlockDisplay::createMiniVis(std::int16_t iDataSetsPerRow, const QString& strAutoScroll)
{
    if (!m_MiniNoteForm && m_picTemplate)
        m_MiniNoteForm = m_picTemplate->Parent();
    std::unique_ptr<DrawingFreeze> freeze;
    if (!strAutoScroll.isEmpty()) {
        if (!m_MiniNoteForm)
            vb::Raise(91, QStringLiteral("clsBlockDisplay.createMiniVis"));
        freeze = std::make_unique<DrawingFreeze>(m_MiniNoteForm);
    }
    const int n = std::max<int>(1, iDataSetsPerRow);
    int column = 0, row = 0, scrollToRow = 0;
    for (const auto& [key, block] : m_dicNotes) {
        block->MiniNoteForm(m_MiniNoteForm);
        if (isTileMode(m_intMode)) {
            if (block->DataSetFileName() == strAutoScroll && !strAutoScroll.isEmpty())
                scrollToRow = row;
            block->createMiniVis(m_picTemplate, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
            if (++column == n) {
                column = 0;
                ++row;
            }
        } else {
            block->createMiniVis(m_picTemplate, 0, 0);
        }
    }

    if (!m_ctlscroller || !m_scrollerAlive)
        return;
    // The blocks just drawn stand at their unscrolled places.
    m_intLastScrollValue = 0;
    const int count = templateCount();
    bool needed = false;
    int visibleRows = 0;
    forms::Control* first = nullptr;
    if (count > 1) {
        first = m_MiniNoteForm ? m_MiniNoteForm->Find(m_picTemplate->Name(), 1) : nullptr;
        if (first && isTileMode(m_intMode)) {
            const double holderHeight = first->Container() ? first->Container()->Height() : m_MiniNoteForm->ScaleHeight();
            const double rowHeight = vb::Round(first->Top() + first->Height());
            visibleRows = rowHeight > 0 ? static_cast<int>(vb::Round(holderHeight) / rowHeight) : 0;
            // Needed when the tiles fill more rows than are visible.
            needed = count - 1 > n * visibleRows;
        } else {
            needed = true;
        }
    }
    if (needed) {
        const int blocks = count - 1;
        int maxValue = 0;
        if (isTileMode(m_intMode)) {
            // Every row past the visible ones is one step of the bar, so the
            // last row can be scrolled into view.
            const int rows = (blocks + n - 1) / n;
            maxValue = std::max(0, rows - visibleRows);
        } else {
            // Two less than the blocks, or more when the last block would
            // still stand below the visible height.
            maxValue = count - 3;
            forms::Control* last = m_MiniNoteForm->Find(m_picTemplate->Name(), count - 1);
            if (first && last && first->Container()) {
                const double step = last->Height() + 30;
                const double overflow = last->Top() + last->Height() - first->Container()->Height();
                if (overflow > 0 && step > 0)
                    maxValue = std::max(maxValue, static_cast<int>(std::ceil(overflow / step)));
            }
        }
        m_ctlscroller->Enabled(true);
        m_ctlscroller->SmallChange(1);
        m_ctlscroller->LargeChange(2);
        m_ctlscroller->Tag(QString::number(n));
        m_ctlscroller->Max(maxValue);
        if (scrollToRow > 0)
            m_ctlscroller->Value(std::min(scrollToRow, maxValue));
    } else {
        // Every block fits: the bar goes back to its top, so that none is
        // left scrolled out of sight with no bar to bring it back.
        m_ctlscroller->Value(0);
        m_ctlscroller->Enabled(false);
    }
    // Bring the blocks to the place the bar shows.
    if (m_ctlscroller->Value() != m_intLastScrollValue)
        m_ctlscroller_Change();
}

void clsBlockDisplay::m_ctlscroller_Change()
{
    if (!m_ctlscroller || !m_scrollerAlive)
        return;
    const int value = m_ctlscroller->Value();
    if (m_picTemplate && m_MiniNoteForm) {
        const std::vector<forms::Control*> elements = m_MiniNoteForm->ControlArray(m_picTemplate->Name());
        if (elements.size() > 1) {
            const double step = elements.back()->Height() + 30;
            for (std::size_t i = 1; i < elements.size(); ++i)
                elements[i]->Top(elements[i]->Top() + (m_intLastScrollValue - value) * step);
        }
    }
    m_intLastScrollValue = value;
}

// ---- Tags and pruning

void clsBlockDisplay::TagDatasets(const QString& sDataSetList)
{
    if (sDataSetList.isEmpty())
        return;
    for (const QString& name : sDataSetList.split(QLatin1Char(','))) {
        for (const auto& [key, block] : m_dicNotes) {
            if (name == block->DataSetFileName())
                block->SyncTag(2);
            else if (block->SyncTag() == 0)
                block->SyncTag(1);
        }
    }
}

void clsBlockDisplay::TagNote(const QString& sNoteID)
{
    if (BlockPtr block = Block(sNoteID))
        block->Tag();
}

void clsBlockDisplay::RemoveNotesBySyncTag()
{
    std::vector<std::pair<QString, BlockPtr>> kept, gone;
    for (auto& entry : m_dicNotes) {
        if (entry.second->SyncTag() > 1) {
            entry.second->KillVis();
            kept.push_back(std::move(entry));
        } else {
            gone.push_back(std::move(entry));
        }
    }
    m_dicNotes.swap(kept);
}

void clsBlockDisplay::RemoveNotesByTag(bool blnRemoveUntagged)
{
    std::vector<std::pair<QString, BlockPtr>> kept, gone;
    for (auto& entry : m_dicNotes) {
        const bool tagged = entry.second->IsTagged();
        if (tagged == blnRemoveUntagged) {
            entry.second->KillVis();
            if (tagged)
                entry.second->Tag();
            kept.push_back(std::move(entry));
        } else {
            gone.push_back(std::move(entry));
        }
    }
    m_dicNotes.swap(kept);
}

void clsBlockDisplay::refresh()
{
    ClearNotes();
    CreateNotes();
    createMiniVis(4, QString());
}

// ---- Loading

void clsBlockDisplay::CreateNotes(const QString& strArea, const std::vector<ulvshared::BlockDataSet>* vntDataSetList,
                                  const QString& spath, const QString& sNoNotes)
{
    if (!strArea.isEmpty())
        m_noteReport = strArea;
    ClearNotes();

    if (m_intMode == 0 || m_intMode == 1) {
        Declarations& g = ulvshared::G();
        jet::Database* db = g.DBDll.get();
        if (!db)
            vb::Raise(91, QStringLiteral("clsBlockDisplay.CreateNotes"));
        vb::DictionaryPtr diseases;
        if (m_intMode == 0) {
            m_rsMasterOperators = db->OpenRecordset(QStringLiteral("SELECT * FROM XavNotes order by XavNAmendDate Desc "),
                                                    jet::dbOpenSnapshot);
            m_rsOperators = db->OpenRecordset(QStringLiteral("SELECT Distinct XavNName FROM XavNotes "),
                                              jet::dbOpenSnapshot);
            m_rsPositions = db->OpenRecordset(QStringLiteral("SELECT Distinct XavNPosition  FROM XavNotes "),
                                              jet::dbOpenSnapshot);
            if (!sNoNotes.isEmpty()) {
                addBlock(makePlaceholder(kNoNotesHead + sNoNotes + kNoNotesTail));
                return;
            }
            QString sql = QStringLiteral("SELECT * FROM XavNotes WHERE XavNSStatus <> 3 and XavNAddInfo1=") +
                          QString::number(m_AddInfo1);
            if (!m_noteReport.isEmpty())
                sql += QStringLiteral(" AND XavNReport = ") + ulvshared::SqlQuote(m_noteReport);
            sql += QStringLiteral(" order by XavNOrigDate Desc");
            m_rsNotes = db->OpenRecordset(sql, jet::dbOpenDynaset);
        } else {
            if (g.conXavora > 0)
                diseases = ulvshared::FP().GetDicInfDiseasesFromXavSettings();
            m_rsNotes = db->OpenRecordset(
                QStringLiteral("SELECT * FROM XavInfDiseases order by XavInfSortOrder asc, XavInfDesc asc "),
                jet::dbOpenDynaset);
        }

        if (m_rsNotes->EOF_()) {
            addBlock(makePlaceholder(kWelcomeNote));
            return;
        }
        m_rsNotes->MoveLast();
        m_rsNotes->MoveFirst();
        for (; !m_rsNotes->EOF_(); m_rsNotes->MoveNext()) {
            auto field = [this](const char* name) { return m_rsNotes->Fields(QString::fromLatin1(name)).Value(); };
            auto block = std::make_shared<clsBlockDisplay_Block>();
            block->SetMode(m_intMode);
            if (m_intMode == 0) {
                block->NoteID(vb::NzStr(field("XavNID")));
                block->NoteDate(vb::DateOnly(vb::CDate(field("XavNOrigDate"))));
                block->AmendDate(vb::DateOnly(vb::CDate(field("XavNAmendDate"))));
                block->OperatorName(vb::NzStr(field("XavNName")));
                block->OperatorPosition(vb::NzStr(field("XavNPosition")));
                block->NoteContents(vb::NzStr(field("XavNText")));
                block->NoteAreaCode(m_noteReport);
                block->SStatus(static_cast<std::int16_t>(vb::NzLng(field("XavNSStatus"))));
                block->AddInfo1(vb::NzLng(field("XavNAddInfo1")));
            } else {
                block->NoteID(vb::NzStr(field("XavInfCode")));
                block->LastVacDate(vb::DateOnly(vb::CDate(vb::Nz(field("XavInfLastVax"), 0))));
                block->NextVacDate(vb::DateOnly(vb::CDate(vb::Nz(field("XavInfNextVax"), 0))));
                block->Infected(vb::NzStr(field("XavInfStatus")));
                block->InfectionName(vb::NzStr(field("XavInfDesc")));
                block->Process(vb::NzStr(field("XavInfProcess")));
                if (diseases && diseases->Exists(vb::Variant(block->NoteID()))) {
                    block->IsDemoData(true);
                } else if (block->Infected() == QLatin1String("N") && block->LastVacDate().serial == 0 &&
                           block->NextVacDate().serial == 0) {
                    continue;
                }
            }
            addBlock(block);
        }
        return;
    }

    if (!isTileMode(m_intMode))
        return;
    std::shared_ptr<jet::ado::Recordset> sources = ulvshared::PF().XavGetImportSourceADO();
    QString folder = spath;
    vb::DictionaryPtr security =
        ulvshared::FP().GetIniSectionDictionary(QStringLiteral("Security"), INI_FILEDATA, &folder, false, true);
    if (!vntDataSetList)
        return;
    const Declarations& g = ulvshared::G();
    for (std::size_t i = 0; i < vntDataSetList->size(); ++i) {
        const ulvshared::BlockDataSet& ds = (*vntDataSetList)[i];
        auto block = std::make_shared<clsBlockDisplay_Block>();
        block->SetMode(m_intMode);
        block->NoteID(QString::number(i + 1));
        const bool demo = ds.demoFlag != 0;
        if (g.conPemble > 0 || g.conMERIVO > 0 || g.conOrvex > 0 || g.conXavora > 0)
            block->DataName(doubledAmpersands(ds.businessName));
        block->DataSetFileName(ds.fileName);
        block->IsDemoData(demo);
        const QString modified =
            QStringLiteral("Modified: ") + vb::Format(vb::Variant(ds.lastWritten), QStringLiteral("Short Date"));
        if (g.conPemble > 0) {
            block->DataSetName(demo ? QStringLiteral("Demonstration Data") : doubledAmpersands(ds.fullName));
            block->DataSetTel(demo ? doubledAmpersands(ds.fileName) : doubledAmpersands(modified));
        } else if (g.conMERIVO > 0 || g.conOrvex > 0) {
            block->DataSetName(demo ? QStringLiteral("Demonstration Data") : doubledAmpersands(ds.fullName));
            if (!demo)
                block->DataSetTel(doubledAmpersands(modified));
            block->DataSetHerdsman(demo ? doubledAmpersands(ds.fileName)
                                        : QStringLiteral("DataSet: ") + doubledAmpersands(ds.fileName));
        } else if (g.conXavora > 0) {
            if (demo) {
                block->DataSetName(QStringLiteral("Demonstration Data"));
            } else {
                QString vetName = ds.fileName;
                const QString prefix = g.MY_USER_NO + QLatin1Char('-');
                if (!g.MY_USER_NO.isEmpty() && vetName.startsWith(prefix))
                    vetName = vetName.mid(prefix.size());
                block->DataSetName(doubledAmpersands(vetName));
                const vb::Variant* line = security ? security->Find(vb::Variant(ds.fileName)) : nullptr;
                if (line && line->IsArray()) {
                    const auto& values = line->ArrayRef();
                    auto value = [&values](std::size_t k) {
                        return k < values.size() ? vb::NzStr(values[k]) : QString();
                    };
                    const QString added = value(5), refreshed = value(6);
                    QString refreshedText = refreshed;
                    vb::Date d;
                    if (vb::TryParseDate(refreshed, d))
                        refreshedText = vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy"));
                    block->DataSetTel((added != refreshed ? QStringLiteral("Last Refreshed: ") : QStringLiteral("Added: ")) +
                                      refreshedText);
                    const QString codes = value(2).trimmed();
                    const QString code = codes.isEmpty() ? QString() : codes.section(QLatin1Char('|'), -1);
                    if (sources && ulvshared::DAO().AlignADORS(sources, code, QStringLiteral("Code")))
                        block->DataSetHerdsman(QStringLiteral("Source: ") +
                                               doubledAmpersands(vb::NzStr(sources->Fields()["ShortDescription"].Value()).trimmed()));
                    else
                        block->DataSetHerdsman(QStringLiteral("Source: Unknown/Early"));
                }
            }
        }
        addBlock(block);
    }
}

// ---- Editing

bool clsBlockDisplay::editNote(const QString& sNoteID, forms::Form& frmEditor)
{
    if (!ulvshared::g || ulvshared::g->conXavora <= 0)
        return false;
    if (m_intMode == 0) {
        BlockPtr block = Block(sNoteID);
        if (!block)
            return false;
        if (refusedReportingOnly(m_MiniNoteForm))
            return false;
        auto* editor = dynamic_cast<ulvshared::BlockNoteEditor*>(&frmEditor);
        if (!editor)
            vb::Raise(13, QStringLiteral("clsBlockDisplay.editNote"), QStringLiteral("Type mismatch"));
        if (vb::CLng(vb::Variant(block->NoteID())) == -2) {
            // The user is starting the first note.
            block.reset();
            ClearNotes();
            AddNewNote(frmEditor);
            return false;
        }
        forms::Load(frmEditor);
        editor->rsOperators(m_rsOperators);
        editor->rsPositions(m_rsPositions);
        editor->rsMasterOperators(m_rsMasterOperators);
        if (auto* del = frmEditor.Find<forms::CommandButton>(QStringLiteral("cmdDelete")))
            del->Enabled(vb::CLng(vb::Variant(block->NoteID())) != -1);
        editor->OperatorName(block->OperatorName());
        editor->OperatorPosition(block->OperatorPosition());
        editor->NoteContents(block->NoteContents());
        frmEditor.Show(forms::vbModal, m_MiniNoteForm);

        // A note with neither a writer's name nor a word of text is no note:
        // saving it writes nothing.
        const bool saved = editor->blnSaved() && !(editor->OperatorName().trimmed().isEmpty() &&
                                                   forms::RtfToPlainText(editor->NoteContents()).trimmed().isEmpty());
        const bool deleted = editor->blnDelete();
        if (saved) {
            block->OperatorName(editor->OperatorName());
            block->OperatorPosition(editor->OperatorPosition());
            block->NoteContents(editor->NoteContents());
            block->savenote();
            block->refreshMiniVis();
        } else if (deleted) {
            block->deletenote();
            block.reset();
            removeBlock(sNoteID);
            ClearNotes();
            CreateNotes();
            createMiniVis(4, QString());
        }
        forms::Unload(frmEditor);
        return saved || deleted;
    }
    if (m_intMode == 1) {
        // The placeholder of an empty list is no disease row.
        BlockPtr block = Block(sNoteID);
        if (!block || sNoteID == QLatin1String("-2"))
            return false;
        if (refusedReportingOnly(m_MiniNoteForm))
            return false;
        auto* editor = dynamic_cast<ulvshared::BlockDiseaseEditor*>(&frmEditor);
        if (!editor)
            vb::Raise(13, QStringLiteral("clsBlockDisplay.editNote"), QStringLiteral("Type mismatch"));
        forms::Load(frmEditor);
        auto* status = frmEditor.Find<forms::ComboBox>(QStringLiteral("cboParam1"));
        auto* check1 = frmEditor.Find<forms::CheckBox>(QStringLiteral("Check1"));
        auto* check2 = frmEditor.Find<forms::CheckBox>(QStringLiteral("Check2"));
        auto* date1 = frmEditor.Find<forms::DTPicker>(QStringLiteral("dtpParamOne"));
        auto* date2 = frmEditor.Find<forms::DTPicker>(QStringLiteral("dtpParamTwo"));
        auto* del = frmEditor.Find<forms::CommandButton>(QStringLiteral("cmdDelete"));
        if (!status || !check1 || !check2 || !date1 || !date2 || !del)
            vb::Raise(730, QStringLiteral("clsBlockDisplay.editNote"), QStringLiteral("Control not found"));

        status->Clear();
        status->AddItem(QStringLiteral("Infected"));
        status->AddItem(QStringLiteral("Uncertain"));
        status->AddItem(QStringLiteral("Un-Infected"));
        status->ListIndex(block->Infected() == QLatin1String("I") ? 0 : block->Infected() == QLatin1String("U") ? 1 : 2);
        frmEditor.Caption(QStringLiteral("Edit ") + block->InfectionName());
        date1->Value(vb::Variant(block->LastVacDate().serial == 0 ? vb::Now() : block->LastVacDate()));
        check1->Caption(QStringLiteral("Last ") + block->Process() + QStringLiteral(" :"));
        check1->Value(block->LastVacDate().serial != 0 ? 1 : 0);
        date2->Value(vb::Variant(block->NextVacDate().serial == 0 ? vb::Now() : block->NextVacDate()));
        check2->Caption(QStringLiteral("Next ") + block->Process() + QStringLiteral(" :"));
        check2->Value(block->NextVacDate().serial != 0 ? 1 : 0);
        del->Caption(block->IsDemoData() ? QStringLiteral("&Clear") : QStringLiteral("&Delete"));
        frmEditor.Show(forms::vbModal);

        // Abandoning the editor writes nothing.
        const bool save = editor->m_bsave();
        if (save) {
            const QString shown = status->Text();
            block->Infected(shown == QLatin1String("Infected")    ? QStringLiteral("I")
                            : shown == QLatin1String("Uncertain") ? QStringLiteral("U")
                                                                   : QStringLiteral("N"));
            block->LastVacDate(check1->Value() == 1 ? vb::DateOnly(vb::CDate(date1->Value())) : vb::Date());
            block->NextVacDate(check2->Value() == 1 ? vb::DateOnly(vb::CDate(date2->Value())) : vb::Date());
            block->savenote();
        }
        forms::Unload(frmEditor);
        if (save) {
            block.reset();
            ClearNotes();
            CreateNotes();
            createMiniVis(4, QString());
        }
        return false;
    }
    return false;
}

void clsBlockDisplay::AddNewNote(forms::Form& frmEditor)
{
    if (m_intMode != 0)
        return;
    if (refusedReportingOnly(m_MiniNoteForm))
        return;
    auto block = std::make_shared<clsBlockDisplay_Block>();
    block->NoteID(QStringLiteral("-1"));
    block->NoteAreaCode(m_noteReport);
    block->AddInfo1(m_AddInfo1);
    block->NoteDate(vb::Today());
    block->AmendDate(vb::Today());
    block->MiniNoteForm(m_MiniNoteForm);
    addBlock(block);
    block.reset();

    const bool result = editNote(QStringLiteral("-1"), frmEditor);
    if (templateCount() > 1 && !result) {
        removeBlock(QStringLiteral("-1"));
    } else {
        CreateNotes();
        createMiniVis(4, QString());
    }
}

bool clsBlockDisplay::DoDataSetAction(const QString& sNoteID)
{
    if (m_intMode == 3) {
        TagNote(sNoteID);
        return true;
    }
    if (m_intMode == 2) {
        for (const auto& [key, block] : m_dicNotes)
            if (key != sNoteID && block->IsTagged())
                block->Tag();
        if (BlockPtr chosen = Block(sNoteID); chosen && !chosen->IsTagged())
            chosen->Tag();
        return true;
    }
    return true;
}
