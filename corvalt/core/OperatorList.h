// Names of worked operators and their FOC and CWOps memberships, from the names history file.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct TOperator {
    static constexpr size_t CallSignCapacity = 30;
    static constexpr size_t NameCapacity = 15;

    std::string CallSign;
    std::string Name;
    int32_t FocNumber = 0;
    int32_t CwopsNumber = 0;
};

class TOperatorList {
public:
    // Lines "call,name" or "call,name,number,club" (club FOC or CWOP); a later line for a
    // known call replaces the name and sets the club it names. False when the file is absent.
    bool Read(const std::string& path);
    // Name and club suffix (",FOC", ",CWOP", ",FOC+CWOP" or ",N/A"); "N/A,N/A" for an unknown call.
    std::string LookUp(const std::string& callSign, bool showFoc, bool showCwops, size_t capacity) const;
    // Applies one line of the file.
    void AddLine(const std::string& line);
    const std::vector<TOperator>& Operators() const { return operators; }

private:
    const TOperator* Find(const std::string& callSign) const;

    std::vector<TOperator> operators;
    // Upper-case call sign to its record: club rosters run to thousands of stations.
    std::unordered_map<std::string, size_t> index;
};
