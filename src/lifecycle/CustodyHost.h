#pragma once

// The settlement (TFrmChqQuitDados) and expense (TFrmChqDespDados) windows
// work on one cheque for a window that opened them: the properties window
// (TFrmChqneg) and, with their old-style twins TFrmChqQuitDados2 and
// TFrmChqDespDados2, the old-style entry. This is all they ask of it.
//
// The window reads the cheque itself when it opens, by its key, and shows it
// as it is then; its operation locks the cheque and refuses to save a change
// decided on a copy that another station has since changed. Either way the
// host hears of it (CustodyChequeChanged) with the cheque as the window read
// it afterwards, and shows that without reading it again.
//
// What the old-style twins do differently lives in the windows themselves:
// each is a thin subclass that overrides the window's protected rules (the
// desk whose refusal sets apply, the texts of its refusals, whether editing
// an expense outside a settlement raises FALTA) and sets its own caption.
// Whether a blocking or release dialog follows a settlement is the host's
// call (ChequeSettled).

#include "core/ChequeKey.h"
#include "core/Situations.h"
#include "data/Rows.h"

namespace kestro {

class Session;

class CustodyHost {
public:
    virtual ~CustodyHost() = default;

    // The cheque the window works on: the properties window's selected
    // cheque, the old-style entry's saved one.
    virtual ChequeKey CustodyCheque() const = 0;

    // Who works at the station: the diesel price that prices VALOR_ATUAL on
    // a first payment.
    virtual const Session& CustodySession() const = 0;

    // The cheque changed in the database: this window saved a change to it,
    // or found that another station had changed it and saved nothing. `now`
    // is the cheque as it now is (ReadIssuedCheque's one row; empty when it
    // is no longer in custody), for the host to show.
    virtual void CustodyChequeChanged(const ChequeKey& key, const Rows& now) = 0;

    // A settlement was saved (and committed) and left the cheque in
    // `situation`, whose RESULTA has `effect`. The properties window opens
    // the blocking or release dialog here; the old-style entry opens none.
    // Called before the settlement window closes.
    virtual void ChequeSettled(const ChequeKey& key, int situation, BlockingEffect effect) = 0;
};

}  // namespace kestro
