// Every modal dialog of the receiver is run through here, so window tests can answer
// a dialog instead of blocking on it.
#pragma once
#include <functional>

class QDialog;

using TModalRunner = std::function<int(QDialog&)>;

// Runs the dialog modally and returns its result.
int RunModal(QDialog& dialog);
// An empty runner puts the ordinary modal loop back.
void SetModalRunner(TModalRunner runner);
