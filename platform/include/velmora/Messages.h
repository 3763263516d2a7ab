// Every text shown to the operator goes through this service. Programs get message boxes;
// tests install a recorder that keeps the texts and answers from a script.
#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

enum class TMessageKind { Information, Warning, Error, YesNo, YesNoCancel, WarningYesNo, WarningYesNoCancel };
enum class TMessageAnswer { Ok, Yes, No, Cancel };

class IMessageService {
public:
    virtual ~IMessageService() = default;
    virtual TMessageAnswer Show(TMessageKind kind, const std::string& caption, const std::string& text) = 0;
};

// nullptr puts the default back: a modal box on the user-interface thread when a
// QApplication runs, otherwise the text on standard error and the default answer (Ok, No, Cancel).
void InstallMessageService(IMessageService* service);

void ShowMessage(const std::string& text);
void ShowMessageBox(TMessageKind kind, const std::string& caption, const std::string& text);
bool AskYesNo(const std::string& text, const std::string& caption = "Confirm");
TMessageAnswer AskYesNoCancel(const std::string& text, const std::string& caption = "Confirm");
// The same questions with a warning icon, for answers that drop the operator's work.
bool WarnYesNo(const std::string& text, const std::string& caption);
TMessageAnswer WarnYesNoCancel(const std::string& text, const std::string& caption);

struct TRecordedMessage {
    TMessageKind kind;
    std::string caption;
    std::string text;
};

// Records every message; answers questions from Answers in order, then with DefaultAnswer.
// Installs itself for its lifetime.
class TMessageRecorder : public IMessageService {
public:
    TMessageRecorder();
    ~TMessageRecorder() override;
    TMessageAnswer Show(TMessageKind kind, const std::string& caption, const std::string& text) override;

    void Answer(TMessageAnswer answer);
    std::vector<TRecordedMessage> Messages() const;
    std::vector<std::string> Texts() const;
    void Clear();
    TMessageAnswer DefaultAnswer = TMessageAnswer::No;

private:
    mutable std::mutex lock;
    std::vector<TRecordedMessage> messages;
    std::deque<TMessageAnswer> answers;
};

// Notes the texts shown while it lives and passes each on to the service it found in
// force, so a caller learns what the operator was told (a driver's port error, say).
class TMessageWatch : public IMessageService {
public:
    TMessageWatch();
    ~TMessageWatch() override;
    TMessageWatch(const TMessageWatch&) = delete;
    TMessageWatch& operator=(const TMessageWatch&) = delete;
    TMessageAnswer Show(TMessageKind kind, const std::string& caption, const std::string& text) override;

    bool Saw(const std::string& text) const;

private:
    IMessageService* previous;
    mutable std::mutex lock;
    std::vector<std::string> texts;
};

}   // namespace platform
