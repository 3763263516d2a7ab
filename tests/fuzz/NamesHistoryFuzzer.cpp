// The names history: every entry within its capacities, one entry per call sign, and
// each stored call found again with its own name.
#include <cctype>
#include <set>

#include "FuzzInput.h"
#include "OperatorList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFolder() + "NamesHistory.txt";
    WriteFile(path, FuzzText(data, size));
    TOperatorList list;
    FUZZ_CHECK(list.Read(path));
    std::set<std::string> calls;
    for (const TOperator& entry : list.Operators()) {
        FUZZ_CHECK(entry.CallSign.size() <= TOperator::CallSignCapacity);
        FUZZ_CHECK(entry.Name.size() <= TOperator::NameCapacity);
        std::string upper = entry.CallSign;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        FUZZ_CHECK(calls.insert(upper).second);
        FUZZ_CHECK(!entry.CallSign.empty());
        FUZZ_CHECK(list.LookUp(entry.CallSign, true, true, 64).rfind(entry.Name + ",", 0) == 0);
    }
    return 0;
}
