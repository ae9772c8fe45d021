#include "consult/TFrmChqImpgeral.h"

namespace kestro {

TFrmChqImpgeral& TFrmChqImpgeral::instance()
{
    static TFrmChqImpgeral report;
    return report;
}

void TFrmChqImpgeral::Preview(const GeneralReportInput& input) { m_sections = SectionsOf(input); }

}  // namespace kestro
