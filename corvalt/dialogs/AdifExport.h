// "Export Log as ADIF...": the default log (or another log of colon records the operator
// picks) written as an ADIF file for LoTW, Club Log and the operator's logger.
#pragma once

class QWidget;
class TCorvaltApp;

// Asks for the log and the ADIF file, converts, and tells the operator how many contacts went out.
void ExportLogAsAdif(TCorvaltApp& app, QWidget* mainWindow);
