// Applies an operation to the pages that a page code names.
#pragma once

#include "modules/clients/circuit_record.h"
#include "modules/drawing/windows/drawing_window.h"

namespace drawing {

// Page 0 is the current page and a negative number every page. Missing pages are passed over.
template <typename Operation>
void ForPages(CircuitRec& circuit, int page, Operation operation) {
    if (page == kCurrentPage) page = circuit.currentPage;
    const int last = page < 0 ? circuit.PageCount() : page;
    for (int number = page < 0 ? 1 : page; number <= last; ++number) {
        if (PageRec* record = circuit.Page(number)) operation(PageView{circuit, *record, number});
    }
}

}  // namespace drawing
