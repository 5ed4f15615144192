#pragma once
// The print of a fertility action table: the grid in which, per fertility
// action, the animals due on each day of the coming week or fortnight are
// laid out, copied cell by cell onto landscape A4 with its colours, fonts and
// rules, each action's name printed once against the middle of its rows.
// The fortnight table prints twice: the brought-forward block and days 1 to
// 7, then on a new page days 8 to 14 in the same places.
#include "app/reports/output/designers/DesignerWindow.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>

namespace forms { class FlexGridModel; }

class rptFAT1 : public DesignerWindow {
public:
    rptFAT1();
    ~rptFAT1() override;

    void HeaderLines(const QStringList& lines) { m_headerLines = lines; }
    // The grid's column indices by name ("Event", "EventCode", "Day1_LSID1" ...).
    void GriddicDef(const QHash<QString, long>& dic) { m_dic = dic; }
    // "1" the week table, "2" the fortnight table.
    void RptType(const QString& type) { m_type = type; }
    void frmOwner(forms::Form* form);
    // Takes the grid and lays out the table; set it last.
    void hgrid(const forms::FlexGridModel* grid);

    // One action of the table.
    struct Action {
        long rows = 0, middle = 0;
        QString name, bracket;
    };
    const std::map<long, Action>& Actions() const { return m_actions; }
    int Passes() const { return m_passes; }
    int EventRight() const { return m_eventRight; }
    int EndOfWeek1() const { return m_endWeek1; }
    // Switches the headings, fields and rules to days 8 to 14.
    void ShowSecondWeek();

private:
    long col(const QString& key) const { return m_dic.value(key, -1); }
    bool inRange(long c, const QString& from, const QString& to) const;
    void fetch(bool& eof);

    const forms::FlexGridModel* m_grid = nullptr;
    QHash<QString, long> m_dic;
    QString m_type;
    QStringList m_headerLines;
    forms::Form* m_owner = nullptr;
    std::map<long, Action> m_actions;
    int m_passes = 1, m_pass = 1;
    bool m_secondPassPage = false;
    int m_eventRight = 0, m_endWeek1 = 0;
    long m_row = 0, m_action = 0, m_rowInAction = 0;
};
