/*
 * Builds the seven lines of the resume dialog from the loaded settings. The radio port, serial log
 * and user log lines are enabled and ticked only when their port or file is present now. The four
 * display choices are always enabled and are ticked as they were left.
 */
#include "ResumeOffer.h"

#include "CorvaltApp.h"
#include "TextFields.h"

TResumeOffer BuildResumeOffer(const TCorvaltApp& app)
{
    const TRestartSettings& settings = app.Settings;
    TResumeOffer offer;
    auto& lines = offer.Lines;
    const bool radioPort = app.HasSerialPort(settings.RadioComPort);
    // Enabled and Checked both come from whether the saved port exists, so a missing port gives a
    // greyed, unticked line.
    lines[riRadioPort] = {"Interface to K3 CAT using " + settings.RadioComPort, radioPort, radioPort};
    lines[riMsgButtons] = {"Resume showing message buttons", true, settings.WantsMsgButtons};
    lines[riKeyboard] = {"Resume showing message keyboard", true, settings.WantsKeyboard};
    lines[riAutoCq] = {"Resume Auto CQ with Delay of " + std::to_string(settings.AutoCqDelay) + " seconds", true,
                       settings.WantsAutoCq};
    lines[riTitleBars] = {"Resume showing title bars on K3 panels", true, settings.WantsTitleBars};
    const bool sioPort = app.HasSerialPort(settings.SioLogComPort);
    // The format word comes from WantsSioLogAdif alone: when it is false, the line reads ARRL.
    lines[riSioLog] = {"Perform serial I/O logging using " + settings.SioLogComPort + " and " +
                           (settings.WantsSioLogAdif ? "ADIF" : "ARRL") + " format.",
                       sioPort, sioPort};
    const bool userLog = !settings.UserDefinedLogFile.empty() && NamedFileExists(settings.UserDefinedLogFile);
    lines[riUserLog] = {std::string("User defined log in ") +
                            (settings.UserLogType == TUserLogType::Adif ? "ADIF" : "ARRL") +
                            " format in the following file",
                        userLog, userLog};
    // Empty when the file is absent, so the dialog shows no path under a line that cannot be
    // ticked.
    offer.LocalFile = userLog ? settings.UserDefinedLogFile : "";
    return offer;
}
