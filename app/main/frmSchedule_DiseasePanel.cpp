/*
 * Builds the herd's disease tiles on the diary form and opens a disease for editing when its tile
 * is double-clicked. CreateDiseasePanel sets up the block display and wires its tiles, so that a
 * double-click on a part leads to EditDisease, which wires the tiles again afterwards. The
 * handlers hold only a weak pointer, so the caller has to keep the returned panel for them to
 * work.
 */
#include "app/main/DiaryDiseasePanel.h"

#include "app/main/frmGenericInputEntry.h"
#include "app/main/frmSchedule.h"
#include "app/Globals.h"
#include "app/startup/VetNoteTables.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"

namespace Diary {

namespace {

// The tile's parts: a double-click on any of them edits the tile's disease.
const char* const kTileParts[] = {"PicNote", "lblInfName", "PicInfDetails", "lblInfInfected", "lblInfTick",
                                  "lblInfLast", "lblInfLastDate", "lblInfNext", "lblInfNextDate"};

void wireTiles(frmSchedule& frm, const std::weak_ptr<clsBlockDisplay>& weakPanel)
{
    for (forms::Control* tile : frm.ControlArray(QStringLiteral("PicNote"))) {
        const int index = tile->Index();
        if (index <= 0) continue;
        for (const char* part : kTileParts) {
            forms::Control* c = frm.Find(QString::fromLatin1(part), index);
            if (!c) continue;
            // The tile's tag is read at the double-click, not now, so a later change of tag is
            // followed. Locking keeps the panel alive for the whole edit.
            c->DblClick = [&frm, weakPanel, tile] {
                if (auto panel = weakPanel.lock()) EditDisease(frm, *panel, tile->Tag());
            };
        }
    }
}

} // namespace

std::shared_ptr<clsBlockDisplay> CreateDiseasePanel(frmSchedule& frm)
{
    // The herd's disease rows follow the installation's disease list first,
    // when the installation keeps one.
    if (xavora::g_dbDataSet && xavora::g &&
        os::fileExists(os::resolveCase(os::joinPath(
            os::appPath(), FileAndPath::IniFileName(INI_XavSETTINGS, xavora::g->g_bIsFileDataValid)))))
        Xav_Functions::CreateVetNoteTables();
    auto panel = std::make_shared<clsBlockDisplay>();
    panel->SetMode(1);
    panel->CreateNotes();
    panel->MiniNoteForm(&frm);
    panel->PicNoteTemplate(frm.PicNote);
    panel->scroller(frm.scrNotes);
    panel->createMiniVis();
    // Comes last, as it finds only tiles that are already on the form.
    wireTiles(frm, panel);
    return panel;
}

bool EditDisease(frmSchedule& frm, clsBlockDisplay& panel, const QString& strInfCode)
{
    const bool saved = frmGenericInputEditNote(panel, strInfCode);
    // The tiles may have been drawn again.
    std::weak_ptr<clsBlockDisplay> weak;
    // With no panel on the form the pointer stays empty and a double-click then does nothing.
    if (auto own = frm.BlockDisplay()) weak = own;
    wireTiles(frm, weak);
    return saved;
}

} // namespace Diary
