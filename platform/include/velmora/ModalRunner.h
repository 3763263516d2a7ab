// Every modal dialog of the suite (the programs' and the driver's) is run through here,
// so window tests answer a dialog the way the message recorder answers a box.
#pragma once
#include <functional>

class QDialog;

namespace platform {

using TModalRunner = std::function<int(QDialog&)>;

// Runs the dialog modally and returns its result.
int RunModal(QDialog& dialog);
// An empty runner puts the ordinary modal loop back.
void SetModalRunner(TModalRunner runner);

}   // namespace platform
