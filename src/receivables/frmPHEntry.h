#pragma once
// "Pharmacy Request Entry": medicines requested from the pharmacy (stock
// location 20) for one patient. The main window shows it with Show().
#include "SupplyRequestEntry.h"

namespace receivables {

class frmPHEntry : public SupplyRequestEntry, public ui::SharedForm<frmPHEntry> {
    Q_OBJECT
    friend class ui::SharedForm<frmPHEntry>;

private:
    frmPHEntry();
};

} // namespace receivables
