/*
 * Chooses the user log file and its format. Run builds a fresh dialog from the settings and shows
 * it modally. Apply succeeds only when PrepareUserLogFile accepts the trimmed name; otherwise the
 * dialog stays open with a message. Only after Apply does Run store the name, cut to 260, and the
 * format in the settings, and enable the user log. Browse fills the name from a save dialog that
 * starts in the logs folder.
 */
#include "TfmSetupLogFile.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <velmora/Messages.h>
#include <velmora/ModalRunner.h>

#include "CorvaltApp.h"
#include "TextFields.h"
#include "UserLogSetup.h"

TfmSetupLogFile::TfmSetupLogFile(const std::string& logsFolder, QWidget* parent) : QDialog(parent)
{
    setObjectName("fmSetupLogFile");
    setWindowTitle("Setting Up a Log File");

    rgFileFormat = new QGroupBox("  File Format  ", this);
    rgFileFormat->setObjectName("rgFileFormat");
    rgFileFormat->setAccessibleName("File Format");
    rbArrl = new QRadioButton("ARRL Log Book", rgFileFormat);
    rbArrl->setObjectName("rbArrl");
    rbArrl->setAccessibleName(rbArrl->text());
    rbAdif = new QRadioButton("ADIF", rgFileFormat);
    rbAdif->setObjectName("rbAdif");
    rbAdif->setAccessibleName(rbAdif->text());
    // The ids 0 and 1 must equal the integer values of TUserLogType, because Run checks a button
    // by casting the setting and maps id 1 back to Adif.
    formats = new QButtonGroup(this);
    formats->addButton(rbArrl, 0);
    formats->addButton(rbAdif, 1);
    auto* formatRow = new QHBoxLayout(rgFileFormat);
    formatRow->addWidget(rbArrl);
    formatRow->addWidget(rbAdif);

    lblFileName = new QLabel("File Name", this);
    lblFileName->setObjectName("lblFileName");
    ebFileName = new QLineEdit(this);
    ebFileName->setObjectName("ebFileName");
    ebFileName->setAccessibleName("File Name");
    // Matches the 260 that Run cuts the stored name to.
    ebFileName->setMaxLength(260);
    lblFileName->setBuddy(ebFileName);
    bnBrowse = new QPushButton("Browse", this);
    bnBrowse->setObjectName("bnBrowse");
    bnApply = new QPushButton("Apply", this);
    bnApply->setObjectName("bnApply");
    bnApply->setDefault(true);
    bnClose = new QPushButton("Close", this);
    bnClose->setObjectName("bnClose");
    for (QPushButton* button : {bnBrowse, bnApply, bnClose})
        button->setAccessibleName(button->text());

    SaveDialog1 = new QFileDialog(this, "Setting Up a Log File", QString::fromStdString(logsFolder));
    SaveDialog1->setObjectName("SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    // Choosing an existing log adds to it; the dialog must not warn about replacing it.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);

    auto* layout = new QGridLayout(this);
    layout->addWidget(rgFileFormat, 0, 0, 1, 3);
    layout->addWidget(lblFileName, 1, 0);
    layout->addWidget(ebFileName, 2, 0, 1, 3);
    layout->addWidget(bnBrowse, 3, 0);
    layout->addWidget(bnApply, 3, 1);
    layout->addWidget(bnClose, 3, 2);
    setFixedSize(420, 170);
    setTabOrder(rbArrl, rbAdif);
    setTabOrder(rbAdif, ebFileName);
    setTabOrder(ebFileName, bnBrowse);
    setTabOrder(bnBrowse, bnApply);
    setTabOrder(bnApply, bnClose);

    connect(bnBrowse, &QPushButton::clicked, this, &TfmSetupLogFile::bnBrowseClick);
    connect(bnApply, &QPushButton::clicked, this, &TfmSetupLogFile::bnApplyClick);
    connect(bnClose, &QPushButton::clicked, this, &QDialog::reject);
}

int TfmSetupLogFile::FormatIndex() const
{
    // Returns −1 when no button is checked, which Run stores as ARRL.
    return formats->checkedId();
}

void TfmSetupLogFile::SelectFormat(int index)
{
    // An index with no button leaves every radio button unchecked.
    if (QAbstractButton* button = formats->button(index))
        button->setChecked(true);
}

void TfmSetupLogFile::showEvent(QShowEvent* event)
{
    Applied = false;
    QDialog::showEvent(event);
}

void TfmSetupLogFile::bnBrowseClick()
{
    // A cancel or an empty selection leaves the typed name untouched.
    if (platform::RunModal(*SaveDialog1) == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
        ebFileName->setText(SaveDialog1->selectedFiles().first());
}

void TfmSetupLogFile::bnApplyClick()
{
    // Trimmed the same way Run trims before storing, so the file prepared here and the stored name
    // refer to the same path.
    if (!PrepareUserLogFile(ebFileName->text().trimmed().toStdString())) {
        platform::ShowMessage("Unable to create file - try another name");
        return;
    }
    Applied = true;
    accept();
}

bool TfmSetupLogFile::Run(TCorvaltApp& app, QWidget* mainWindow)
{
    TfmSetupLogFile dialog(app.Paths.LogsFolder, mainWindow);
    dialog.SelectFormat(static_cast<int>(app.Settings.UserLogType));
    dialog.ebFileName->setText(QString::fromStdString(app.Settings.UserDefinedLogFile));
    // Also cleared by showEvent; either way only bnApplyClick sets it.
    dialog.Applied = false;
    platform::RunModal(dialog);
    if (!dialog.Applied)
        return false;
    app.Settings.UserDefinedLogFile = CutText(dialog.ebFileName->text().trimmed().toStdString(), 260);
    // Any id other than 1, including −1 for no choice, is stored as ARRL.
    app.Settings.UserLogType = dialog.FormatIndex() == 1 ? TUserLogType::Adif : TUserLogType::Arrl;
    app.UserLogEnabled = true;
    return true;
}
