// The reader of the datagrams other programs send to the log's UDP port: whatever arrives,
// it reads no further than the bytes, only WSJT-X's magic or an ADIF record end yields a
// contact, and every contact makes a record the receiver files whole.
#include <algorithm>
#include <cctype>

#include "FuzzInput.h"
#include "LogLine.h"
#include "OtherProgramContact.h"

namespace {

bool StartsWithMagic(const uint8_t* data, size_t size)
{
    return size >= 4 && data[0] == 0xad && data[1] == 0xbc && data[2] == 0xcb && data[3] == 0xda;
}

bool HasRecordEnd(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text.find("<EOR>") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the bytes, so a read past them is caught by the sanitizer.
    const std::vector<uint8_t> bytes(data, data + size);
    const TLoggerDatagram datagram = ReadLoggerDatagram(bytes.data(), bytes.size());
    const std::string text = FuzzText(data, size);
    FUZZ_CHECK((datagram.Kind == TDatagramKind::Contacts) == !datagram.Contacts.empty());
    if (!StartsWithMagic(data, size))
        FUZZ_CHECK(datagram.Kind != TDatagramKind::Ignored);
    if (datagram.Kind == TDatagramKind::Contacts)
        FUZZ_CHECK(StartsWithMagic(data, size) || HasRecordEnd(text));
    for (const TOtherContact& contact : datagram.Contacts) {
        FUZZ_CHECK(!contact.Program.empty() && contact.Program.size() <= 20);
        for (char c : contact.Program)
            FUZZ_CHECK(c >= 0x20 && c < 0x7f);
        const std::string record = SafeLogRecord(contact.Cells, platform::EncodeDateTime(2026, 12, 17, 1, 2, 3));
        FUZZ_CHECK(record.size() <= LogRecordMaxLength);
        for (char c : record)
            FUZZ_CHECK(c != LogRecordTerminator && static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
        TLogFields fields;
        FUZZ_CHECK(ParseLogRecord(record, fields, false) <= LogFieldCount);
        (void)ContactKey(contact);
    }
    return 0;
}
