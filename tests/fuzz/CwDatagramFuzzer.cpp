// The cwdaemon port's datagram reader, against the rules of the protocol: an escape request
// is one of the table's with its value inside the table's range, anything else is text to key,
// and the text that reaches the radio's keyer can carry no ';' and nothing that acts on the keyer.
#include <string>

#include "CwDaemonProtocol.h"
#include "CwText.h"
#include "FuzzInput.h"

using namespace tarnwick;
using namespace tarnwick::netshare;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string datagram = FuzzText(data, size);
    const TCwRequest request = ReadCwDatagram(datagram);
    FUZZ_CHECK(request.text.size() <= CwDatagramCapacity);
    if (datagram.empty() || datagram[0] != 27) {
        FUZZ_CHECK(request.kind == TCwRequestKind::Text);
        const std::string keyed = KeyerText(request.text);
        FUZZ_CHECK(keyed.find_first_of(";@<>") == std::string::npos);
        for (char c : keyed)
            FUZZ_CHECK(!(c >= 'a' && c <= 'z') && static_cast<unsigned char>(c) >= ' ' &&
                       static_cast<unsigned char>(c) < 127);
        return 0;
    }
    FUZZ_CHECK(request.kind != TCwRequestKind::Text);
    for (const TCwRequestSpec& spec : CwRequests)
        if (spec.kind == request.kind && spec.numeric)
            FUZZ_CHECK(request.value >= spec.lowest && request.value <= spec.highest);
    return 0;
}
