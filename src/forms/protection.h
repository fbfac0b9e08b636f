#pragma once

namespace tessera {

class TPEditor;
class TPPrincipal;

// The controls a protected book keeps out of use while its lock is on, in the main
// window, on its pages and in the editor window: off with the lock on, on with it off.
void applyProtection(TPPrincipal& main, TPEditor& editor, bool locked);

} // namespace tessera
