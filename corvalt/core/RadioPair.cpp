/*
 * Holds the two radio positions and answers each query by selector. An absent radio gives neutral
 * values: "Idle ..." for frequency text, empty power and mode texts, 0 for frequency and mode, 1
 * for tuning step and -1 for the message id. Connecting replaces a position's radio after stopping
 * the old one, and disconnecting keeps the radio object but moves paging to the other radio when
 * it is connected.
 */
#include "RadioPair.h"

#include "TextFields.h"

bool TRadioPair::ConnectRadio(int selector, const std::string& model, const std::string& libraryPath,
                              const std::string& radioData, uintptr_t radioEvent, const std::string& portName,
                              bool titleBars, const std::string& radioFolder)
{
    if (selector != Left && selector != Right)
        return false;
    std::unique_ptr<TRadio>& position = selector == Left ? LeftRadio : RightRadio;
    // The old radio is stopped first, so its driver disconnects before the new one binds.
    if (position)
        position->StopRadio();
    // The selector becomes the radio id that the driver calls carry.
    position = std::make_unique<TRadio>(selector, model, libraryPath);
    position->RadioFolder = radioFolder;
    return position->StartRadio(radioData, radioEvent, portName, titleBars) == TRadio::TStart::Connected;
}

void TRadioPair::DisconnectRadio(int selector)
{
    if (TRadio* radio = Radio(selector))
        radio->StopRadio();
    else if (selector != Left && selector != Right)
        return;
    const int other = selector == Left ? Right : Left;
    // Disconnecting 1 while 2 is connected pages 2; otherwise paging drops to 0.
    PagingRadio = IsConnected(other) ? other : 0;
}

bool TRadioPair::SetPagingRadio(int selector)
{
    if (!IsConnected(selector))
        return false;
    PagingRadio = static_cast<uint8_t>(selector);
    return true;
}

bool TRadioPair::IsConnected(int selector) const
{
    const TRadio* radio = Radio(selector);
    return radio && radio->IsConnected();
}

TRadio* TRadioPair::Radio(int selector) const
{
    return selector == Left ? LeftRadio.get() : selector == Right ? RightRadio.get() : nullptr;
}

std::string TRadioPair::FrequencyText(int selector, size_t capacity) const
{
    const TRadio* radio = Radio(selector);
    return radio ? radio->FrequencyText(capacity) : CutText("Idle ...", capacity);
}

std::string TRadioPair::PowerText(int selector) const
{
    const TRadio* radio = Radio(selector);
    return radio ? radio->PowerText() : "";
}

std::string TRadioPair::ModeText(int selector) const
{
    const TRadio* radio = Radio(selector);
    return radio ? radio->ModeText() : "";
}

int32_t TRadioPair::Frequency(int selector) const
{
    const TRadio* radio = Radio(selector);
    return radio ? radio->Readings().Frequency : 0;
}

int32_t TRadioPair::TuningStep(int selector) const
{
    const TRadio* radio = Radio(selector);
    return radio ? radio->TuningStep : 1;
}

int32_t TRadioPair::ModeIndex(int selector) const
{
    const TRadio* radio = Radio(selector);
    return radio ? radio->Readings().ModeIndex : 0;
}

int32_t TRadioPair::GetMsgId(int selector) const
{
    TRadio* radio = Radio(selector);
    // Also -1 when the radio has no driver or the driver lacks the entry, since Read then returns
    // its neutral value.
    return radio ? radio->Read<TDriverEntry::GETMSGID>(int32_t{-1}) : -1;
}

std::string TRadioPair::ControlLineCode(int selector) const
{
    const TRadio* radio = Radio(selector);
    if (!radio)
        radio = LeftRadio ? LeftRadio.get() : RightRadio.get();
    return radio ? radio->ControlLineCode : "NRND";
}
