#pragma once

namespace kestro {

// The windows that register a client: the registration of its own
// (TFrmCliCad) and the quick ones opened for a document no client has, from
// the counter (TFrmcadcli1), the batch entry (TFrmcadcli_Atualizacao) and the
// old-style entry (TFrmcadcli2). The quick ones take the kind and the
// document from the entry; the old-style entry's registers no references
// and words two of its messages a little differently.
enum class ClientFormVariant { Registration, QuickFromEntry, QuickFromBatch, QuickFromOldEntry };

}  // namespace kestro
