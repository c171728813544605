#pragma once
// "CSS Request Entry": supplies requested from central supply (stock
// location 21) for one patient. The main window shows it with Show().
#include "SupplyRequestEntry.h"

namespace receivables {

class frmCSEntry : public SupplyRequestEntry, public ui::SharedForm<frmCSEntry> {
    Q_OBJECT
    friend class ui::SharedForm<frmCSEntry>;

private:
    frmCSEntry();
};

} // namespace receivables
