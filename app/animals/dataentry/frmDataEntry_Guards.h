#pragma once
// Small guards of the data entry screen's work: a grid's cell events held
// back during a layout, an animal selection's two temporary queries dropped
// on every way out, and the hourglass while the screen works.
#include "app/Globals.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QApplication>
#include <QString>
#include <utility>

#include <functional>

namespace dataentry {

// Holds back a grid's cell events while a layout moves its current cell, and
// gives them back when it goes.
struct QuietGrid {
    forms::FlexGrid* grid;
    std::function<void()> enter, rowCol, sel;
    explicit QuietGrid(forms::FlexGrid* g)
        : grid(g), enter(std::exchange(g->EnterCell, nullptr)), rowCol(std::exchange(g->RowColChange, nullptr)),
          sel(std::exchange(g->SelChange, nullptr))
    {
    }
    QuietGrid(const QuietGrid&) = delete;
    QuietGrid& operator=(const QuietGrid&) = delete;
    ~QuietGrid()
    {
        grid->EnterCell = enter;
        grid->RowColChange = rowCol;
        grid->SelChange = sel;
    }
};

// Drops a selection's query and then its sub-query when it goes.
struct TempQueriesDropped {
    QString subQuery, query;
    TempQueriesDropped(QString sub, QString q) : subQuery(std::move(sub)), query(std::move(q)) {}
    TempQueriesDropped(const TempQueriesDropped&) = delete;
    TempQueriesDropped& operator=(const TempQueriesDropped&) = delete;
    ~TempQueriesDropped()
    {
        xavora::DAO_ADO->DBDeleteTempQuery(query);
        xavora::DAO_ADO->DBDeleteTempQuery(subQuery);
    }
};

// The hourglass while the screen works (when a caller has put it up
// already, it stays theirs).
struct Hourglass {
    const bool mine = QApplication::overrideCursor() == nullptr;
    Hourglass()
    {
        if (mine) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Hourglass()
    {
        if (mine) QApplication::restoreOverrideCursor();
    }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace dataentry
