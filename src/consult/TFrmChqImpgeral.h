#pragma once

#include "consult/GeneralReport.h"

namespace kestro {

// The report "Relatório de Cheques Geral" of the general cheque search:
// created on the first print, then kept and reused while the program runs,
// never shown as a window of its own.
class TFrmChqImpgeral {
public:
    static TFrmChqImpgeral& instance();

    // Sets the report up for `input` (title, sections, summary) and opens the
    // print preview, from which the operator prints.
    void Preview(const GeneralReportInput& input);

    const GeneralReportSections& sections() const { return m_sections; }

private:
    TFrmChqImpgeral() = default;

    GeneralReportSections m_sections;
};

}  // namespace kestro
