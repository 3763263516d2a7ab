// Bounded texts, call signs, CW macros and serial port name ordering.
#pragma once
#include <string>
#include <vector>

// Copies at most capacity characters, pads with zeros, and stores a zero at [capacity].
void CopyText(char* destination, const char* source, int capacity);
bool IsAllDigits(const char* text);
void StripLeadingZeros(const char* text, char* destination, int capacity);
void ReplaceCharWithBlank(const char* source, char c, char* destination);
bool IsCallSign(const char* text);
void SubstituteMacro(const char* text, char macro, const char* replacement, char* destination, int capacity);
void OrderComPorts(std::vector<std::string>& list);
// Case-insensitive comparison of ASCII texts, as every key and mnemonic is compared.
bool SameText(const std::string& a, const std::string& b);
std::string UpperCase(std::string text);
std::string Trim(const std::string& text);
