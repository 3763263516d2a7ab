// Marks the selected control on the driver's panels.
#pragma once
class QWidget;
class QColor;

// Makes the box visible and draws a one-pixel frame just inside it.
void OutlinePaintBox(QWidget* paintBox, const QColor& colour);
