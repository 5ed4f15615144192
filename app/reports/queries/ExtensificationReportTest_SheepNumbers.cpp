// All sheep on the farm by sex code: the flocks' numbers and the
// individually recorded sheep.
#include "app/reports/queries/ExtensificationReportTest.h"
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/jet/Recordset.h"

namespace ExtensificationReportTest {

std::int32_t SheepNumbersBySex(int intCell)
{
    static std::int32_t cells[9] = {};
    static bool counted = false;
    if (!counted || intCell == 0) {
        std::fill(std::begin(cells), std::end(cells), 0);
        std::int32_t all = 0;
        auto reports = std::dynamic_pointer_cast<CAniReports>(
            modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniReports")));
        if (!reports) return 0;   // the loader has told the user
        jet::RecordsetPtr rs = reports->SDNumbersAt(xavora::g->g_dtmToday, QStringLiteral("LSSex"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString sex = vb::NzStr((*rs)(QStringLiteral("LSSex"))).trimmed();
            // As the code's place in "LMSGERU": an empty code falls in the first cell.
            const int cell = sex.isEmpty() ? 1 : static_cast<int>(QStringLiteral("LMSGERU").indexOf(sex)) + 1;
            if (cell < 1 || sex.size() > 1) continue;
            const std::int32_t n = static_cast<std::int32_t>(vb::NzLng((*rs)(QStringLiteral("TotNo"))));
            cells[cell] = n;
            all += n;
        }
        rs->Close();
        Animal_Reports::IndividualSheepNumbersBySex(0);
        for (int c = 1; c <= 7; ++c) {
            const std::int32_t n = Animal_Reports::IndividualSheepNumbersBySex(c);
            cells[c] += n;
            all += n;
        }
        cells[8] = all;
        counted = true;
    }
    return intCell >= 1 && intCell <= 8 ? cells[intCell] : 0;
}

} // namespace ExtensificationReportTest
