#pragma once
// The one refusal type of every save's checks (the pipeline, ChargeSave.h).
#include <QString>

namespace charging {

// Why a save cannot go ahead (a request, a cancellation), with the message
// the window shows.
struct SaveRefusal {
    enum Kind {
        NoName,
        NoEntries,
        UnknownDoctor,
        NoQuantity,
        NoFee,
        NotChargeable,
        NoEmailAddress,
        InvalidEmailAddress,
        // The cancellation of charges.
        NoReason, // no reason typed (blanks alone are none)
        MissingKeys, // a line without its charge or request number, or no slip
        InvalidInventoryCode, // a stock line whose store is neither "CS" nor "PH"
        // What the save takes (a ward request's line, a booking) was taken
        // meanwhile by another save, on this workstation or another.
        TakenMeanwhile,
    };
    Kind kind = NoEntries;
    QString message;
    int line = -1; // the line at fault (an index into the input's lines)
    int emailBox = -1; // InvalidEmailAddress: the box at fault (0 to 2)
};

// A refusal of `kind` with its message, for line `line` (-1: none).
SaveRefusal Refuse(SaveRefusal::Kind kind, const QString& message, int line = -1);

// Thrown by a save's writer, inside its transaction, when the save cannot go
// on (something it takes was taken meanwhile): the save runner rolls back
// everything written and returns the refusal.
struct SaveRefused {
    SaveRefusal refusal;
};

} // namespace charging
