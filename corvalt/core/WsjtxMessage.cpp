#include "WsjtxMessage.h"

#include <ctime>

namespace {

constexpr uint32_t NullText = 0xffffffff;
// Julian day of 30 December 1899, where the program's date-time counts from.
constexpr int64_t JulianDayOfDateTimeZero = 2415019;
constexpr uint32_t MillisecondsPerDay = 86400000;
// Qt's time specs in a stream.
enum : uint8_t { LocalTime = 0, Utc = 1, OffsetFromUtc = 2 };

class TStreamReader {
public:
    TStreamReader(const uint8_t* data, size_t size) : data(data), size(size) { }

    bool Ended() const { return at == size; }

    bool Unsigned(uint64_t& value, size_t bytes)
    {
        if (size - at < bytes)
            return false;
        value = 0;
        for (size_t i = 0; i < bytes; ++i)
            value = value << 8 | data[at++];
        return true;
    }

    bool U32(uint32_t& value)
    {
        uint64_t wide = 0;
        const bool read = Unsigned(wide, 4);
        value = static_cast<uint32_t>(wide);
        return read;
    }

    bool U64(uint64_t& value) { return Unsigned(value, 8); }

    bool Skip(size_t bytes)
    {
        if (size - at < bytes)
            return false;
        at += bytes;
        return true;
    }

    // QByteArray: a length, 0xffffffff for none, then the bytes.
    bool Utf8(std::string& text)
    {
        uint32_t length = 0;
        if (!U32(length))
            return false;
        text.clear();
        if (length == NullText)
            return true;
        if (size - at < length)
            return false;
        text.assign(reinterpret_cast<const char*>(data + at), length);
        at += length;
        return true;
    }

    // QDateTime: Julian day, milliseconds since midnight, the time spec and, for an
    // offset, its seconds. A time zone by name cannot be placed here: the read fails.
    bool DateTime(platform::TDateTime& value)
    {
        uint64_t day = 0, spec = 0;
        uint32_t milliseconds = 0;
        if (!U64(day) || !U32(milliseconds) || !Unsigned(spec, 1))
            return false;
        int64_t offsetSeconds = 0;
        if (spec == OffsetFromUtc) {
            uint32_t offset = 0;
            if (!U32(offset))
                return false;
            offsetSeconds = static_cast<int32_t>(offset);
        } else if (spec != Utc && spec != LocalTime) {
            return false;
        }
        const int64_t julianDay = static_cast<int64_t>(day);
        // A null date or time, or one far outside any log, stays unknown.
        constexpr int64_t FirstDay = 2415021, LastDay = 2488070;   // 1900-01-01 .. 2099-12-31
        if (julianDay < FirstDay || julianDay > LastDay || milliseconds >= MillisecondsPerDay) {
            value = 0;
            return true;
        }
        if (spec == LocalTime)
            offsetSeconds = LocalOffsetSeconds(julianDay, milliseconds);
        value = static_cast<double>(julianDay - JulianDayOfDateTimeZero) +
                (static_cast<double>(milliseconds) - static_cast<double>(offsetSeconds) * 1000.0) / MillisecondsPerDay;
        return true;
    }

private:
    static int64_t LocalOffsetSeconds(int64_t julianDay, uint32_t milliseconds)
    {
        constexpr int64_t JulianDayOfUnixEpoch = 2440588;
        const time_t asUtc = static_cast<time_t>((julianDay - JulianDayOfUnixEpoch) * 86400 + milliseconds / 1000);
        tm local{};
        if (!localtime_r(&asUtc, &local))
            return 0;
        return local.tm_gmtoff;
    }

    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// The fields a sender of any version writes, in the order of the protocol.
bool ReadQsoLogged(TStreamReader& in, TWsjtxContact& contact)
{
    uint64_t frequency = 0;
    if (!in.DateTime(contact.TimeOff) || !in.Utf8(contact.Call) || !in.Utf8(contact.Grid) || !in.U64(frequency) ||
        !in.Utf8(contact.Mode) || !in.Utf8(contact.ReportSent) || !in.Utf8(contact.ReportReceived) ||
        !in.Utf8(contact.Power) || !in.Utf8(contact.Comments) || !in.Utf8(contact.Name))
        return false;
    contact.FrequencyHz = frequency;
    // Later versions added the time on, then the operator's and station's fields (read past:
    // the log line has no place for them); a sender stops after any of them.
    if (in.Ended())
        return true;
    if (!in.DateTime(contact.TimeOn))
        return false;
    constexpr int LaterTexts = 6;
    std::string unused;
    for (int i = 0; i < LaterTexts && !in.Ended(); ++i)
        if (!in.Utf8(unused))
            return false;
    return true;
}

// Dial frequency and mode; the rest of the status is not needed here.
bool ReadStatus(TStreamReader& in, TWsjtxMessage& message)
{
    return in.U64(message.DialFrequencyHz) && in.Utf8(message.Mode);
}

// New (bool), time (QTime), SNR, delta time (double), delta frequency, mode, then the message.
bool ReadDecode(TStreamReader& in, TWsjtxMessage& message)
{
    std::string mode;
    return in.Skip(1 + 4 + 4 + 8 + 4) && in.Utf8(mode) && in.Utf8(message.DecodedText);
}

class TStreamWriter {
public:
    void U32(uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>(value >> shift & 0xff);
    }
    void U16(uint16_t value)
    {
        bytes += static_cast<char>(value >> 8);
        bytes += static_cast<char>(value & 0xff);
    }
    void U8(uint8_t value) { bytes += static_cast<char>(value); }
    void Utf8(const std::string& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        bytes += text;
    }
    // QColor: its colour model (1 RGB, 0 none), then alpha, red, green, blue and a pad, 16 bits each.
    void Color(const TRgb* color)
    {
        constexpr uint8_t Invalid = 0, Rgb = 1;
        constexpr uint16_t Opaque = 0xffff, EightToSixteen = 0x101;
        const TRgb rgb = color ? *color : TRgb{};
        U8(color ? Rgb : Invalid);
        U16(Opaque);
        for (uint8_t part : {rgb.Red, rgb.Green, rgb.Blue})
            U16(static_cast<uint16_t>(part * EightToSixteen));
        U16(0);
    }

    std::string bytes;
};

}   // namespace

std::string WsjtxHighlightMessage(uint32_t schema, const std::string& id, const std::string& call,
                                  const TRgb* background, const TRgb* foreground)
{
    TStreamWriter out;
    out.U32(WsjtxMagic);
    out.U32(schema);
    out.U32(WsjtxHighlightCallsign);
    out.Utf8(id);
    out.Utf8(call);
    out.Color(background);
    out.Color(foreground);
    out.U8(0);   // every line of the call, not only the last
    return out.bytes;
}

TWsjtxMessage ReadWsjtxMessage(const uint8_t* data, size_t size)
{
    TWsjtxMessage message;
    TStreamReader in(data, size);
    uint32_t magic = 0, schema = 0, type = 0;
    if (!in.U32(magic) || magic != WsjtxMagic)
        return message;
    message.Kind = TWsjtxReading::Malformed;
    std::string id;
    if (!in.U32(schema) || (schema != 2 && schema != 3) || !in.U32(type) || !in.Utf8(id))
        return message;
    message.Schema = schema;
    message.Id = id;
    // A status or decode that cannot be read carries no contact either: passed over.
    if (type == WsjtxStatus) {
        message.Kind = ReadStatus(in, message) ? TWsjtxReading::Status : TWsjtxReading::Other;
    } else if (type == WsjtxDecode) {
        message.Kind = ReadDecode(in, message) ? TWsjtxReading::Decode : TWsjtxReading::Other;
    } else if (type == WsjtxQsoLogged) {
        message.Contact.Id = id;
        if (ReadQsoLogged(in, message.Contact))
            message.Kind = TWsjtxReading::QsoLogged;
    } else if (type == WsjtxLoggedAdif) {
        message.Contact.Id = id;
        if (in.Utf8(message.AdifText))
            message.Kind = TWsjtxReading::LoggedAdif;
    } else {
        message.Kind = TWsjtxReading::Other;
    }
    return message;
}
