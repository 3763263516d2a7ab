/*
 * Matches ignoring case; no match gives findText's -1, which clears the selection.
 */
#include "ComboText.h"

#include <QComboBox>

void SelectText(QComboBox* box, const std::string& text)
{
    box->setCurrentIndex(box->findText(QString::fromStdString(text), Qt::MatchFixedString));
}
