// The reader of the datagrams other programs send to the log's UDP port: whatever arrives,
// it reads no further than the bytes, only WSJT-X's magic or an ADIF record end yields a
// contact, and every contact makes a record the receiver files whole.
#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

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

void CheckDatagram(const std::vector<uint8_t>& bytes)
{
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    // An exact-size copy, so a read past the bytes is caught by the sanitizer.
    const std::unique_ptr<uint8_t[]> exact(new uint8_t[size ? size : 1]);
    std::copy(bytes.begin(), bytes.end(), exact.get());
    const TLoggerDatagram datagram = ReadLoggerDatagram(exact.get(), size);
    const std::string text(bytes.begin(), bytes.end());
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
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckDatagram(std::vector<uint8_t>(data, data + size));
    // The same bytes behind WSJT-X's magic, a schema and a message type the first byte picks,
    // so the fuzzer spends its time in the messages rather than on finding the numbers.
    if (size == 0)
        return 0;
    constexpr uint8_t Types[] = {5, 12, 0, 1};
    std::vector<uint8_t> message = {
        0xad, 0xbc, 0xcb, 0xda, 0, 0, 0, static_cast<uint8_t>(data[0] & 1 ? 3 : 2), 0, 0, 0, Types[(data[0] >> 1) & 3]};
    message.insert(message.end(), data + 1, data + size);
    CheckDatagram(message);
    return 0;
}
