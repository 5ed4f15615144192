/*
 * Draws one block of a list on its holder form and writes it back to the database. createMiniVis
 * loads a new element of the template picture box with the child controls of the block's mode,
 * refreshMiniVis fills them from the fields, and KillVis unloads them. A block's controls share
 * one array index, m_NoteVisID, by which element finds them, and m_blnVisCreated tells whether the
 * block counts as drawn. Mode 0 is a note, mode 1 a disease row, modes 2 and 3 are data-set tiles;
 * savenote writes only the first two and deletenote only notes.
 */
#include "libs/shared/blocks/clsBlockDisplay_Block.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <initializer_list>

namespace {

const QString kSource = QStringLiteral("clsBlockDisplay_Block");

// The child arrays of each mode, in the order they are loaded.
const QStringList& noteChildren()
{
    // rtbNoteContent has to stay last: createMiniVis keeps the last child it loads from this list
    // as the text box to enlarge.
    static const QStringList names{QStringLiteral("lblNoteName"), QStringLiteral("lblPosition"),
                                   QStringLiteral("lblNotedate"), QStringLiteral("rtbNoteContent")};
    return names;
}
// These labels sit inside PicInfDetails, not directly in the block, so that picture box is loaded
// before them and unloaded after them.
const QStringList& diseaseDetailLabels()
{
    static const QStringList names{QStringLiteral("lblInfInfected"), QStringLiteral("lblInfTick"),
                                   QStringLiteral("lblInfLast"),     QStringLiteral("lblInfLastDate"),
                                   QStringLiteral("lblInfNext"),     QStringLiteral("lblInfNextDate")};
    return names;
}
// The order matters: refreshMiniVis puts its text number i into label number i, so this list and
// its array of four lines must change together.
const QStringList& tileLabels()
{
    static const QStringList names{QStringLiteral("lblDataLine1"), QStringLiteral("lblDataLine2"),
                                   QStringLiteral("lblDataLine3"), QStringLiteral("lblDataLine4")};
    return names;
}

bool isTileBlockMode(std::int16_t mode) { return mode == 2 || mode == 3; }

// The key picture box whose symbol a tile shows for a synchronisation choice.
QString syncKeyName(std::int16_t choice)
{
    switch (choice) {
    case 2: return QStringLiteral("PicDataSyncSymbol2");
    case 3: return QStringLiteral("PicDataSyncSymbol3");
    case 4: return QStringLiteral("picDataSyncSymbol4");
    default: return {};
    }
}

// The grey of choice 1 and the pale green of choice 3 are the colours refreshMiniVis gives an
// untagged and a tagged tile in mode 3.
long syncColour(std::int16_t choice)
{
    switch (choice) {
    case 2: return forms::RGB(128, 255, 128);
    case 3: return forms::RGB(192, 255, 192);
    case 4: return forms::RGB(255, 192, 128);
    default: return forms::RGB(224, 224, 224);
    }
}

QString dateOrDashes(const vb::Date& d)
{
    // A date with serial 0, which as a real date would be 30/12/1899, counts as not set and shows
    // as dashes.
    return d.serial == 0 ? QStringLiteral("---") : vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy"));
}

// At levels 1 and 4 a note row records whether it is new, amended or deleted; at other levels a
// new note is written with status 0 and a deleted one is removed outright.
bool levelKeepsStatuses()
{
    const std::int16_t level = ulvshared::G().g_intXavLevel;
    return level == 1 || level == 4;
}

// A "Reporting Only" user writes nothing.
void refuseReportingOnly(const QString& member)
{
    // Raising, rather than returning a flag, stops the caller before its SQL runs. The member name
    // goes into the error source, for example clsBlockDisplay_Block.savenote.
    if (ulvshared::G().g_blnRPT)
        vb::Raise(33460, kSource + QLatin1Char('.') + member,
                  QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'."));
}

} // namespace

clsBlockDisplay_Block::clsBlockDisplay_Block() = default;

clsBlockDisplay_Block::~clsBlockDisplay_Block()
{
    // KillVis raises 91 for a drawn note or disease row whose form is gone, and an exception that
    // left a destructor would end the program.
    try {
        KillVis();
    } catch (...) {
        // The form may be going away with its controls.
    }
    m_MiniNoteForm = nullptr;
}

void clsBlockDisplay_Block::Process(const QString& v)
{
    m_Process = v.isEmpty() ? QStringLiteral("????") : v;
}

// Finds this block's own copy of a control by array name and m_NoteVisID. It never returns null:
// it raises 91 without a form and 340 when the element was not loaded, so call it only for
// controls that the block's mode loads.
forms::Control* clsBlockDisplay_Block::element(const QString& name) const
{
    forms::Form* form = m_MiniNoteForm;
    if (!form)
        vb::Raise(91, kSource);
    forms::Control* c = form->Find(name, m_NoteVisID);
    if (!c)
        vb::Raise(340, kSource, QStringLiteral("Control array element '%1' doesn't exist").arg(m_NoteVisID));
    return c;
}

// Unlike element, this gives nullptr for an undrawn block instead of raising, which lets
// backColour be called at any time.
forms::PictureBox* clsBlockDisplay_Block::BlockPicture() const
{
    if (!m_blnVisCreated || !m_picTemplate || !m_MiniNoteForm)
        return nullptr;
    return m_MiniNoteForm->Find<forms::PictureBox>(m_picTemplate->Name(), m_NoteVisID);
}

void clsBlockDisplay_Block::backColour(long colour)
{
    if (forms::PictureBox* pic = BlockPicture())
        pic->BackColor(colour);
}

void clsBlockDisplay_Block::createMiniVis(forms::PictureBox* picTemplate, std::int16_t x, std::int16_t y)
{
    // Set before anything is loaded, so that KillVis does not return early when loading stops
    // halfway. BlockPicture needs it too, for the colours painted by the refresh at the end.
    m_blnVisCreated = true;
    m_picTemplate = picTemplate;
    if (!picTemplate || !picTemplate->Parent())
        vb::Raise(91, kSource + QStringLiteral(".createMiniVis"));
    // A form given beforehand is kept; the template's parent only fills in when there is none.
    if (!m_MiniNoteForm)
        m_MiniNoteForm = picTemplate->Parent();
    forms::Form& form = *m_MiniNoteForm;

    const std::vector<forms::Control*> elements = form.ControlArray(picTemplate->Name());
    // Element 0 is the template, so with nothing drawn the count is 1 and the first block gets
    // index 1. While the elements run from 0 without gaps, the count is the next free index: with
    // 0 to 3 loaded it is 4.
    m_NoteVisID = static_cast<std::int16_t>(elements.size());
    forms::Control* block = forms::LoadElement(picTemplate, m_NoteVisID);

    if (isTileBlockMode(m_intMode)) {
        // Row and column count from 0, and the first of each keeps the template's own place. With
        // a template Top of 100 and Height of 1000, row 1 lands at 50 + 1 * 1100 = 1150 and row 2
        // at 2250. Left follows the same sum with Width and Left.
        block->Top(y <= 0 ? picTemplate->Top() : 50 + y * (picTemplate->Height() + picTemplate->Top()));
        block->Left(x <= 0 ? picTemplate->Left() : 50 + x * (picTemplate->Width() + picTemplate->Left()));
    } else if (m_NoteVisID == 1) {
        block->Top(picTemplate->Top());
    } else {
        forms::Control* previous = form.Find(picTemplate->Name(), m_NoteVisID - 1);
        if (!previous)
            vb::Raise(340, kSource + QStringLiteral(".createMiniVis"),
                      QStringLiteral("Control array element '%1' doesn't exist").arg(m_NoteVisID - 1));
        // Notes and disease rows ignore x and y and stack under the block before them, with a gap
        // of 50. A previous Top of 100 and Height of 1500 put this one at 1650. The real height is
        // read, so the taller first note pushes the next one down correctly.
        block->Top(previous->Top() + previous->Height() + 50);
    }
    block->Visible(true);
    // Puts the block's id on the control, so code holding only the picture box can tell which
    // block it shows.
    block->Tag(m_NoteID);

    // Loads element NoteVisID of a child array into its container.
    auto loadChild = [&](const QString& name, forms::Control* container, bool show) {
        forms::Control* first = form.Find(name, 0);
        if (!first)
            vb::Raise(340, kSource + QStringLiteral(".createMiniVis"),
                      QStringLiteral("Control array element '%1' doesn't exist").arg(0));
        forms::Control* c = forms::LoadElement(first, m_NoteVisID);
        // Moves the copy into the block's own picture box, so that it travels with the block when
        // the list scrolls.
        c->Container(container);
        c->Visible(show);
        return c;
    };

    switch (m_intMode) {
    case 0: {
        forms::Control* rtb = nullptr;
        for (const QString& name : noteChildren())
            rtb = loadChild(name, block, true);
        // Only the first note is made taller. Block and text box grow by the same 1265, which
        // leaves the margin around the text as it was.
        if (m_NoteVisID == 1) {
            block->Height(block->Height() + 1265);
            rtb->Height(rtb->Height() + 1265);
        }
        break;
    }
    case 1: {
        loadChild(QStringLiteral("lblInfName"), block, true);
        // The details box becomes the container of the labels loaded next, so it has to exist
        // first.
        forms::Control* details = loadChild(QStringLiteral("PicInfDetails"), block, true);
        for (const QString& name : diseaseDetailLabels())
            loadChild(name, details, true);
        break;
    }
    case 2:
    case 3:
        for (const QString& name : tileLabels())
            loadChild(name, block, true);
        loadChild(QStringLiteral("lnDataLn"), block, true);
        // Starts hidden; SyncTag shows it once a choice from 2 to 4 is set on the drawn tile.
        loadChild(QStringLiteral("PicDataSyncSymbol"), block, false);
        break;
    default:
        break;
    }
    refreshMiniVis();
}

// Copies the fields into the controls already loaded and does nothing for an undrawn block.
// Changing a field does not by itself alter the screen, so a drawn block needs this call
// afterwards.
void clsBlockDisplay_Block::refreshMiniVis()
{
    if (!m_blnVisCreated)
        return;
    auto label = [this](const char* name) { return static_cast<forms::Label*>(element(QString::fromLatin1(name))); };

    switch (m_intMode) {
    case 0: {
        forms::Label* date = label("lblNotedate");
        date->Caption(vb::Format(vb::Variant(m_NoteDate), QStringLiteral("Short Date")));
        date->ToolTipText(QStringLiteral("Last Amended : ") +
                          vb::Format(vb::Variant(m_AmendDate), QStringLiteral("Short Date")));
        label("lblNoteName")->Caption(m_OperatorName);
        label("lblPosition")->Caption(m_OperatorPosition);
        if (auto* rtb = dynamic_cast<forms::RichTextBox*>(element(QStringLiteral("rtbNoteContent"))))
            rtb->TextRTF(m_NoteContents);
        break;
    }
    case 1: {
        forms::Label* tick = label("lblInfTick");
        // Only "I" and "U" are told apart; every other value, an empty one included, shows as
        // un-infected.
        if (m_Infected == QLatin1String("I")) {
            tick->Caption(QStringLiteral("Infected"));
            tick->ForeColor(forms::RGB(255, 0, 0));
            backColour(forms::RGB(255, 192, 192));
        } else if (m_Infected == QLatin1String("U")) {
            tick->Caption(QStringLiteral("Uncertain"));
            tick->ForeColor(forms::RGB(255, 128, 0));
            backColour(forms::RGB(255, 224, 192));
        } else {
            tick->Caption(QStringLiteral("Un-Infected"));
            tick->ForeColor(forms::RGB(0, 192, 0));
            backColour(forms::RGB(192, 255, 192));
        }
        label("lblInfName")->Caption(m_InfectionName);
        label("lblInfLast")->Caption(QStringLiteral("Last ") + m_Process + QStringLiteral(" :"));
        label("lblInfNext")->Caption(QStringLiteral("Next ") + m_Process + QStringLiteral(" :"));
        label("lblInfLastDate")->Caption(dateOrDashes(m_LastVacDate));
        label("lblInfNextDate")->Caption(dateOrDashes(m_NextVacDate));
        break;
    }
    case 2:
    case 3: {
        PublicFunctions& pf = ulvshared::PF();
        const QString lines[] = {m_DataName, m_DataSetName, m_DataSetTel, m_DataSetHerdsman};
        for (int i = 0; i < 4; ++i)
            pf.fillLabelWithTruncate(*static_cast<forms::Label*>(element(tileLabels()[i])), lines[i]);
        if (m_intMode == 2)
            backColour(m_IsDemoData ? forms::RGB(192, 255, 192) : forms::RGB(128, 255, 128));
        else
            backColour(m_blnTagged ? forms::RGB(192, 255, 192) : forms::RGB(224, 224, 224));
        break;
    }
    default:
        break;
    }
}

// Unloads the block's controls and marks it undrawn, after which createMiniVis can draw it again
// under a new index. Calling it on an undrawn block does nothing.
void clsBlockDisplay_Block::KillVis()
{
    if (!m_blnVisCreated)
        return;
    forms::Form* form = m_MiniNoteForm;
    if (!form) {
        // The holder form is gone, and its controls with it.
        if (isTileBlockMode(m_intMode)) {
            // A tile only needs its flag cleared here, whereas a note or disease row reports the
            // lost form as error 91.
            m_blnVisCreated = false;
            return;
        }
        vb::Raise(91, kSource + QStringLiteral(".KillVis"));
    }
    const QString blockName = m_picTemplate ? m_picTemplate->Name() : QString();
    auto unloadOne = [&](const QString& name) { forms::Unload(form->Find(name, m_NoteVisID)); };
    // Children come before their containers, and the block's picture box is last because it holds
    // all the others.
    QStringList order;
    switch (m_intMode) {
    case 0:
        order = {QStringLiteral("lblNotedate"), QStringLiteral("lblNoteName"), QStringLiteral("lblPosition"),
                 QStringLiteral("rtbNoteContent"), blockName};
        break;
    case 1:
        order = QStringList{QStringLiteral("lblInfName")} + diseaseDetailLabels() +
                QStringList{QStringLiteral("PicInfDetails"), blockName};
        break;
    case 2:
    case 3:
        order = tileLabels() + QStringList{QStringLiteral("lnDataLn"), QStringLiteral("PicDataSyncSymbol"), blockName};
        break;
    default:
        break;
    }
    if (isTileBlockMode(m_intMode)) {
        // Tiles unload what they can.
        for (const QString& name : order) {
            try {
                unloadOne(name);
            } catch (const vb::Error&) {
            }
        }
    } else {
        // An error here reaches the caller and skips the line that clears m_blnVisCreated, so the
        // block still counts as drawn.
        for (const QString& name : order)
            unloadOne(name);
    }
    m_blnVisCreated = false;
}

// Stores the choice even for an undrawn tile, then shows it if the tile is drawn. Choice 1 hides
// the symbol, 2 to 4 copy picture and tooltip from the matching key picture box, and any other
// value leaves the display as it is.
void clsBlockDisplay_Block::SyncTag(std::int16_t v)
{
    m_intSyncTag = v;
    if (v == 1) {
        if (m_blnVisCreated) {
            if (forms::Control* symbol = element(QStringLiteral("PicDataSyncSymbol")))
                symbol->Visible(false);
        }
        backColour(syncColour(1));
    } else if (v >= 2 && v <= 4 && m_blnVisCreated) {
        auto* key = m_MiniNoteForm ? m_MiniNoteForm->Find<forms::PictureBox>(syncKeyName(v)) : nullptr;
        auto* symbol = dynamic_cast<forms::PictureBox*>(element(QStringLiteral("PicDataSyncSymbol")));
        // Without a key picture the symbol stays as it was, but the tile still takes the colour of
        // its choice.
        if (key && symbol) {
            symbol->Picture(key->Picture());
            symbol->ToolTipText(key->ToolTipText());
            symbol->Visible(true);
        }
        backColour(syncColour(v));
    }
}

// Flips the tag. A drawn mode 3 tile steps its synchronisation choice instead and, for choices 0
// to 4, flips the tag back so that it ends unchanged. The steps stay within two pairs: 0 or 1 goes
// to 3 and 3 back to 1, while 2 goes to 4 and 4 back to 2.
void clsBlockDisplay_Block::Tag()
{
    m_blnTagged = !m_blnTagged;
    if (!m_blnVisCreated)
        return;
    if (m_intMode == 2) {
        backColour(m_blnTagged ? forms::RGB(128, 255, 128) : forms::RGB(224, 224, 224));
    } else if (m_intMode == 3) {
        switch (m_intSyncTag) {
        case 0:
        case 1:
            m_blnTagged = !m_blnTagged;
            SyncTag(3);
            break;
        case 2:
            m_blnTagged = !m_blnTagged;
            SyncTag(4);
            break;
        case 3:
            m_blnTagged = !m_blnTagged;
            SyncTag(1);
            break;
        case 4:
            m_blnTagged = !m_blnTagged;
            SyncTag(2);
            break;
        default:
            SyncTag(2);
            break;
        }
    }
}

// Runs one statement and raises 101 when it touched no row, for instance because the row has gone.
// Callers set m_SStatus after this call, so the field changes only when a row was really written.
void clsBlockDisplay_Block::writeChecked(const QString& sql)
{
    jet::Database* db = ulvshared::G().DBDll.get();
    if (!db)
        vb::Raise(91, kSource);
    db->Execute(sql);
    if (db->RecordsAffected() < 1)
        vb::Raise(101, kSource, QStringLiteral("No Record Matched"));
}

void clsBlockDisplay_Block::savenote()
{
    using ulvshared::SqlDate;
    using ulvshared::SqlQuote;
    // A disease row is only ever updated, found by its code in m_NoteID, and its status becomes 1
    // at every level.
    if (m_intMode == 1) {
        refuseReportingOnly(QStringLiteral("savenote"));
        writeChecked(QStringLiteral("Update XavInfDiseases Set ") + QStringLiteral("XavInfStatus = ") +
                     SqlQuote(m_Infected) + QStringLiteral(", ") + QStringLiteral("XavInfLastVax = ") +
                     SqlDate(m_LastVacDate) + QStringLiteral(", ") + QStringLiteral("XavInfNextVax = ") +
                     SqlDate(m_NextVacDate) + QStringLiteral(", ") + QStringLiteral("XavInfSStatus = 1 ") +
                     QStringLiteral("Where XavInfCode = ") + SqlQuote(m_NoteID));
        m_SStatus = 1;
        return;
    }
    if (m_intMode != 0)
        return;
    // An id of -1 stands for a note not yet in the table and leads to the Insert; any other id
    // updates the row with that number.
    const std::int32_t id = vb::CLng(vb::Variant(m_NoteID));
    refuseReportingOnly(QStringLiteral("savenote"));
    // At level 1 or 4 a note with status 0 becomes 1, and one with status 2 stays 2. At other
    // levels the result is 0, unless the note already had 2.
    if (id != -1) {
        // An amended note: one the other copy has not yet seen stays new.
        const std::int16_t status = m_SStatus == 2 ? 2 : (levelKeepsStatuses() ? 1 : 0);
        writeChecked(QStringLiteral("Update XavNotes Set ") + QStringLiteral("XavNAmendDate = Now(), ") +
                     QStringLiteral("XavNName = ") + SqlQuote(m_OperatorName) + QStringLiteral(", ") +
                     QStringLiteral("XavNPosition = ") + SqlQuote(m_OperatorPosition) + QStringLiteral(", ") +
                     QStringLiteral("XavNText = ") + SqlQuote(m_NoteContents) + QStringLiteral(", ") +
                     QStringLiteral("XavNSStatus = ") + QString::number(status) + QStringLiteral(" ") +
                     QStringLiteral("Where XavNID = ") + QString::number(id));
        // The block keeps the status the row now has, so that a later delete
        // treats a note the other copy has never seen as new.
        m_SStatus = status;
        return;
    }
    const std::int16_t status = levelKeepsStatuses() ? 2 : 0;
    writeChecked(QStringLiteral("Insert into XavNotes ") +
                 QStringLiteral("(XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, XavNText, "
                                "XavNSStatus, XavNAddInfo1) ") +
                 QStringLiteral("Values ") + QStringLiteral("(Now(), Now(), ") + SqlQuote(m_NoteAreaCode) +
                 QStringLiteral(", ") + SqlQuote(m_OperatorName) + QStringLiteral(", ") + SqlQuote(m_OperatorPosition) +
                 QStringLiteral(", ") + SqlQuote(m_NoteContents) + QStringLiteral(", ") + QString::number(status) +
                 QStringLiteral(", ") + QString::number(m_AddInfo1) + QStringLiteral(") "));
    // The key of the inserted row is not read back, so this block keeps its id of -1.
    m_SStatus = 2;
}

// At levels 1 and 4 a note that is not new keeps its row, marked with status 3, so the deletion
// stays on record. A note with status 2, or any note at another level, is removed from the table.
// Other modes do nothing.
void clsBlockDisplay_Block::deletenote()
{
    if (m_intMode != 0)
        return;
    const std::int32_t id = vb::CLng(vb::Variant(m_NoteID));
    refuseReportingOnly(QStringLiteral("deletenote"));
    if (m_SStatus != 2 && levelKeepsStatuses())
        writeChecked(QStringLiteral("Update XavNotes Set ") + QStringLiteral("XavNAmendDate = Now(), ") +
                     QStringLiteral("XavNSStatus = 3 ") + QStringLiteral("Where XavNID = ") + QString::number(id));
    else
        writeChecked(QStringLiteral("Delete from XavNotes ") + QStringLiteral("Where XavNID = ") +
                     QString::number(id));
    m_SStatus = 3;
}
