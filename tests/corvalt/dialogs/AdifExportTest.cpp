// "Export Log as ADIF..." over the default log.
#include "AdifExport.h"
#include "../AdifReader.h"
#include "DialogFixture.h"

TEST_F(DialogTest, ExportOfTheDefaultLogCountsWhatItWrote)
{
    // Two contact lines surround one line that is no contact, so the export's report must read 2
    // written and 1 skipped.
    folder.Write("Logs/Velmora_DEFAULTLOG.txt", "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC\n"
                                                "garbage line\n"
                                                "2024-01-01:7185:USB:50:1000:W1AW:59:59:1001:N/A:HIRAM:N/A\n");
    std::string offeredLog;
    // The steps answer two dialogs in order: the first file dialog records the file it preselects
    // and is accepted as it stands, and the second chooses where the ADIF goes.
    Answer({[&](QDialog& dialog) {
                auto& chooser = dynamic_cast<QFileDialog&>(dialog);
                offeredLog = chooser.selectedFiles().value(0).toStdString();
                return int(QDialog::Accepted);
            },
            ChooseFile(folder.Path + "Logs/upload.adi")});
    ExportLogAsAdif(app, &mainWindow);
    EXPECT_EQ(offeredLog, app.Paths.DefaultLogFile) << "the default log is offered first";
    EXPECT_EQ(Texts(), (std::vector<std::string>{"2 contacts written to " + folder.Path +
                                                 "Logs/upload.adi; 1 lines that are no contact were skipped"}));
    // The written file is read back with the ADIF reader; record 1 being W1AW shows the contacts
    // keep their order past the skipped line.
    const TAdifFile file = ReadAdif(folder.Read("Logs/upload.adi"));
    EXPECT_TRUE(file.Wellformed);
    ASSERT_EQ(file.Records.size(), 2u);
    EXPECT_EQ(file.Records[1].at("CALL"), "W1AW");

    // Cancelling either question writes nothing.
    messages.Clear();
    // There is a single rejecting step, so any second dialog would fail the test; rejecting the
    // first must therefore stop the export before the output file is asked for.
    Answer({[](QDialog&) { return int(QDialog::Rejected); }});
    ExportLogAsAdif(app, &mainWindow);
    EXPECT_TRUE(Texts().empty());
}
