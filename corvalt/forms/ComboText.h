#pragma once
#include <string>

// Selects the entry equal to text, or none.
class QComboBox;
void SelectText(QComboBox* box, const std::string& text);
