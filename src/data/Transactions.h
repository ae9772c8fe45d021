#pragma once

#include "data/Firebird.h"

#include <type_traits>

namespace kestro {

// Runs one user operation in one transaction: committed when the operation
// returns, rolled back (by the transaction's destructor) when it throws, so
// it happens wholly or not at all.
template <class Op>
decltype(auto) RunInTransaction(fb::Attachment& attachment, fb::TxMode mode, Op&& op, int lockTimeoutSeconds = 10)
{
    fb::Transaction tx(attachment, mode, lockTimeoutSeconds);
    if constexpr (std::is_void_v<std::invoke_result_t<Op, fb::Transaction&>>) {
        op(tx);
        tx.commit();
    } else {
        auto result = op(tx);
        tx.commit();
        return result;
    }
}

}  // namespace kestro
