// The sample sequence sheet of the recording organisation's processing: one
// box of 60 places (57 samples and 3 pilot places), in packing order, with
// the cow numbers already known from the imported recordings of the date,
// and the store of a cow number typed under a sample's sequence number.
#include "app/animals/dataentry/frmDataEntry.h"

#include <functional>
#include <optional>
#include <utility>

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvGrid.h"
#include "app/animals/dataentry/frmDataEntry_Guards.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Format.h"

using dataentry::QuietGrid;

namespace {

constexpr long kSamplesPerBox = 57;

} // namespace

void frmDataEntry::LoadSequenceSheet()
{
    auto& g = *xavora::g;
    const vb::Date on = vb::IsDate(dtmRecordingDate) ? vb::DateOnly(vb::CDate(dtmRecordingDate)) : g.g_dtmToday;
    rsGrid = g.DBDll->OpenRecordset(QStringLiteral("SELECT * FROM XMilkAn WHERE XMADate = ") + ulvshared::SqlDate(on) +
                                        QStringLiteral(" AND XMASampleID <> ''"),
                                    jet::dbOpenSnapshot);
    dicSeqCows = std::make_shared<vb::Dictionary>();
    for (; !rsGrid->EOF_(); rsGrid->MoveNext()) {
        const vb::Variant sample = rsGrid->Fields(QStringLiteral("XMASampleID")).Value();
        if (!vb::IsNumeric(sample)) continue;
        const std::int32_t seq = vb::CLng(sample);
        QString cow = vb::NzStr(rsGrid->Fields(QStringLiteral("XMALineNo")).Value()).trimmed().toUpper();
        if (vb::IsNumeric(vb::Variant(cow))) cow = vb::Format(vb::Variant(vb::CDbl(vb::Variant(cow))), QStringLiteral("###0"));
        if (seq <= lngSampleCount) dicSeqCows->SetItem(vb::Variant(seq), vb::Variant(cow));
    }
    FormatSequenceSheet();
    xavora::DAO_ADO->DBDeleteTempQuery(MilkBaseQueryName());
    xavora::DAO_ADO->DBDeleteTempQuery(MilkSelectionQueryName());
}

void frmDataEntry::FormatSequenceSheet()
{
    const QuietGrid quiet(msgStock);
    blnLoadingGrid = true;
    ulvmsgStock->PartialAmend(true);
    msgStock->Redraw(false);
    msgStock->Clear();
    msgStock->FixedRows(0);
    msgStock->FixedCols(0);
    msgStock->Cols(11);
    msgStock->Rows(13);
    msgStock->FixedRows(1);
    msgStock->FixedCols(1);
    msgStock->RowHeight(0, 0);
    for (long c = 0; c < 11; ++c) msgStock->ColWidth(c, 1000);
    msgStock->WordWrap(true);
    if (!dicSeqCows) dicSeqCows = std::make_shared<vb::Dictionary>();
    long s = kSamplesPerBox * lngBoxNumber - 56;
    auto paint = [this](long r, long c, const QString& text, long alignment, bool face) {
        msgStock->TextMatrix(r, c, text);
        msgStock->Row(r);
        msgStock->Col(c);
        msgStock->CellAlignment(alignment);
        if (face) msgStock->CellBackColor(forms::vbButtonFace);
    };
    for (long r = 1; r <= 12; ++r) {
        msgStock->RowHeight(r, 515);
        const bool seqRow = r % 2 == 1;
        const bool pilotPair = r == 3 || r == 4 || r == 7 || r == 8 || r == 11 || r == 12;
        msgStock->RowData(r, seqRow ? 0 : (pilotPair ? 19 : 110));
        bool firstEmpty = true;
        for (long c = 0; c <= 10; ++c) {
            if (c == 0) {
                paint(r, c, seqRow ? QStringLiteral("Sequence Number") : QStringLiteral("Cow Number"), 0, true);
            } else if (c == 10 && pilotPair) {
                paint(r, c, seqRow ? QStringLiteral("PILOT") : QStringLiteral("LEAVE EMPTY"), 4, true);
            } else if (seqRow) {
                paint(r, c, QString::number(s), 4, true);
                ++s;
            } else {
                const long h = vb::CLng(vb::Variant(msgStock->TextMatrix(r - 1, c)));
                if (h > lngSampleCount) {
                    paint(r, c, QString(), 4, true);
                    if (firstEmpty) {
                        msgStock->RowData(r, c == 1 ? 0 : QStringLiteral("1%1").arg(c - 1).toLong());
                        firstEmpty = false;
                    }
                } else {
                    const vb::Variant* cow = dicSeqCows->Find(vb::Variant(static_cast<std::int32_t>(h)));
                    paint(r, c, cow ? vb::NzStr(*cow) : QString(), 4, false);
                }
            }
        }
    }
    msgStock->Row(2);
    msgStock->Col(msgStock->FixedCols());
    msgStock->Redraw(true);
    fraStock->Caption(QStringLiteral("Enter details for box ") + QString::number(lngBoxNumber));
    fraStock->FontBold(true);
    fraStock->ForeColor(forms::vbBlue);
    blnLoadingGrid = false;
}

bool frmDataEntry::StoreSequenceValue(QString& strValue)
{
    const auto& g = *xavora::g;
    QString code = strValue.trimmed().toUpper();
    if (code.isEmpty() || code == QLatin1String("EMPTY") || code == QLatin1String("MISS") ||
        code == QLatin1String("MISSIN"))
        code = QStringLiteral("BLANK");
    const auto isNumber = [](const QString& text) { return vb::IsNumeric(vb::Variant(text)); };
    if (isNumber(code)) code = vb::Format(vb::Variant(vb::CDbl(vb::Variant(code))), QStringLiteral("###0"));

    if (!dicKnownCows) dicKnownCows = std::make_shared<vb::Dictionary>();
    const bool always = code == QLatin1String("BLANK") || code.startsWith(QLatin1String("BULK"));
    if (!always && !dicKnownCows->Exists(vb::Variant(code))) {
        // A number typed short of its trailing noughts: the first longer
        // known code wins.
        bool found = false;
        if (isNumber(code)) {
            for (QString longer = code; longer.size() <= 5 && !found;) {
                longer += QLatin1Char('0');
                if (dicKnownCows->Exists(vb::Variant(longer))) {
                    code = longer;
                    found = true;
                }
            }
        }
        if (!found) {
            if (modResize::MsgBoxCenterOnForm(QStringLiteral("Unknown cow, would you like to add to extras list?"),
                                              forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                                              g.g_strProgName) != forms::vbYes)
                return false;
            dicKnownCows->SetItem(vb::Variant(code), vb::Variant(code));
        }
    }

    if (!dicSeqCows) dicSeqCows = std::make_shared<vb::Dictionary>();
    const vb::Variant position(static_cast<std::int32_t>(
        lngEditRow > 0 ? vb::CLng(vb::Variant(msgStock->TextMatrix(lngEditRow - 1, lngEditCol))) : 0));
    const vb::Variant* held = dicSeqCows->Find(position);
    const std::optional<vb::Variant> before = held ? std::optional<vb::Variant>(*held) : std::nullopt;
    dicSeqCows->SetItem(position, vb::Variant(code));
    if (code != QLatin1String("BLANK")) {
        int answer = forms::vbYes;
        for (const vb::Variant& other : dicSeqCows->Keys()) {
            if (vb::CLng(other) == vb::CLng(position)) break;
            if (vb::NzStr(*dicSeqCows->Find(other)) != code) continue;
            answer = modResize::MsgBoxCenterOnForm(
                QStringLiteral("Duplicate cow, are you sure you have entered the correct code?"),
                forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName);
        }
        if (answer != forms::vbYes) {
            // The place keeps what it held before.
            if (before) dicSeqCows->SetItem(position, *before);
            else dicSeqCows->Remove(position);
            return false;
        }
    }
    strValue = code;
    return true;
}
