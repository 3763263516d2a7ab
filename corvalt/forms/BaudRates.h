// The baud rates the setup dialogs offer.
#pragma once
#include <QStringList>

inline QStringList BaudRateTexts()
{
    return {"1200", "2400", "4800", "9600", "14400", "19200", "28800", "38400", "56000", "57600", "115200"};
}

// Selects the entry equal to text, or none.
class QComboBox;
void SelectText(QComboBox* box, const std::string& text);
