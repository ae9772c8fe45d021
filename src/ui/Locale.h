#pragma once

namespace kestro {

// Makes pt_BR the default locale whatever the system's, and loads Qt's own
// pt_BR translation (qtbase_pt_BR.qm: standard buttons, edit menus) into the
// running application. Once per process; later calls only repeat the answer.
// False when the translation file was not found (the message boxes set their
// button texts themselves and do not depend on it).
bool InstallBrazilianLocale();

}  // namespace kestro
