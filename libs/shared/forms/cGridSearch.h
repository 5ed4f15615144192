#pragma once
// cGridSearch: type-ahead search of a flex grid.  The object keeps the list of
// columns to search (built at the first search) and the last match, from
// which find-next and find-previous go on.
#include "libs/shared/state/Identify.h"
#include "platform/vb/Object.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace forms { class FlexGridModel; }

// identifyClass (from HasIdentify): the object's binding object, made on first read.
class cGridSearch : public vb::Object, public HasIdentify {
public:
    cGridSearch();
    ~cGridSearch() override;

    // The grid to search; does not rebuild the search columns.
    void SearchGrid(std::shared_ptr<forms::FlexGridModel> grid) { m_grid = std::move(grid); }

    // Animal-identity mode: only line-number/code and ear-tag columns, numbers first.
    bool AnimalIDSearch = false;
    // Kept for the callers; the search order does not depend on it.
    bool SearchByRow = true;

    bool DoGridSearch(const QString& sTextToFind, std::int32_t& lRowOut, std::int32_t& lColOut,
                      bool bExactMatch = false, bool bFindNext = false, bool bFindPrev = false);

private:
    enum class Test { Number, Text };
    void BuildSearchColumns();
    bool cellMatches(long row, long col, Test test, const QString& text, bool exact) const;

    std::shared_ptr<forms::FlexGridModel> m_grid;
    // Search columns in search order: kind 0 columns, then kind 1 (ear tags).
    std::vector<long> m_columns;
    bool m_columnsBuilt = false;
    long m_lastCol = 0;
    long m_lastRow = 0;
    long m_forwardStop = 0;
    long m_backwardStop = 0;
};
