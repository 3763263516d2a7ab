/*
 * Sends every message box and question through one replaceable IMessageService held in an atomic
 * pointer. With none installed, a default shows Qt boxes on the application's thread, or prints to
 * standard error when no QApplication runs. TMessageRecorder takes over to record messages and
 * give scripted answers; TMessageWatch steps in front of whatever service was in force, notes each
 * text and passes the call on. On destruction each removes itself only while it is still the one
 * installed.
 */
#include <velmora/Messages.h>

#include <atomic>
#include <cstdio>

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace platform {
namespace {

// One row per message kind: the icon and the buttons its box offers.
struct TBoxRow {
    TMessageKind kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

// A warning icon where the answer can lose the operator's work or leave the radio unused.
const TBoxRow BoxRows[] = {
    {TMessageKind::Information, QMessageBox::Information, QMessageBox::Ok},
    {TMessageKind::Warning, QMessageBox::Warning, QMessageBox::Ok},
    {TMessageKind::Error, QMessageBox::Critical, QMessageBox::Ok},
    {TMessageKind::YesNo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
    {TMessageKind::YesNoCancel, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
    {TMessageKind::WarningYesNo, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No},
    {TMessageKind::WarningYesNoCancel, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
};

// A kind missing from the table gets the first row, a plain information box with OK.
const TBoxRow& BoxRow(TMessageKind kind)
{
    for (const TBoxRow& row : BoxRows)
        if (row.kind == kind)
            return row;
    return BoxRows[0];
}

// The answer of a box closed without a choice: the one that changes nothing.
TMessageAnswer SafeAnswer(TMessageKind kind)
{
    // The answer for a box closed without a choice: Cancel when it is offered, else No, else Ok;
    // YesNoCancel gives Cancel and YesNo gives No.
    const QMessageBox::StandardButtons buttons = BoxRow(kind).buttons;
    if (buttons.testFlag(QMessageBox::Cancel))
        return TMessageAnswer::Cancel;
    return buttons.testFlag(QMessageBox::No) ? TMessageAnswer::No : TMessageAnswer::Ok;
}

// A kind counts as a question when its box has a Yes button; the recorder uses this to decide
// whether to take a queued answer.
bool IsQuestion(TMessageKind kind)
{
    return BoxRow(kind).buttons.testFlag(QMessageBox::Yes);
}

// Boxes on the user-interface thread when a QApplication runs; otherwise standard error.
class TDefaultMessageService : public IMessageService {
public:
    TMessageAnswer Show(TMessageKind kind, const std::string& caption, const std::string& text) override
    {
        // With no QApplication running, as in a console or test host, only the text is printed;
        // caption and kind are dropped, and the safe answer comes back at once.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::fprintf(stderr, "%s\n", text.c_str());
            return SafeAnswer(kind);
        }
        TMessageAnswer answer = TMessageAnswer::Ok;
        auto show = [&] { answer = ShowBox(kind, caption, text); };
        QCoreApplication* app = QCoreApplication::instance();
        // Boxes are made on the application's thread; any other thread blocks until the box
        // closes, which is why answer can be captured by reference.
        if (QThread::currentThread() == app->thread())
            show();
        else
            QMetaObject::invokeMethod(app, show, Qt::BlockingQueuedConnection);
        return answer;
    }

private:
    static TMessageAnswer ShowBox(TMessageKind kind, const std::string& caption, const std::string& text)
    {
        // An empty caption shows the application's name.
        const QString title = caption.empty() ? QApplication::applicationName() : QString::fromStdString(caption);
        const TBoxRow& row = BoxRow(kind);
        // Parented to the active window, if there is one, so the box is modal to it.
        QMessageBox box(row.icon, title, QString::fromStdString(text), row.buttons, QApplication::activeWindow());
        switch (box.exec()) {
        case QMessageBox::Yes: return TMessageAnswer::Yes;
        case QMessageBox::No: return TMessageAnswer::No;
        case QMessageBox::Ok: return TMessageAnswer::Ok;
        // Any other result, such as Cancel or closing the box, maps to the kind's safe answer.
        default: return SafeAnswer(kind);
        }
    }
};

// The installed service, not owned; null means the default service.
std::atomic<IMessageService*> installed{nullptr};

IMessageService& DefaultService()
{
    // Created on first use and kept to the end of the program.
    static TDefaultMessageService fallback;
    return fallback;
}

IMessageService& Service()
{
    if (IMessageService* service = installed.load())
        return *service;
    return DefaultService();
}

}   // namespace

void InstallMessageService(IMessageService* service)
{
    installed = service;
}

void ShowMessage(const std::string& text)
{
    // Only ShowMessage drops the caption; its answer is ignored.
    Service().Show(TMessageKind::Information, "", text);
}

void ShowMessageBox(TMessageKind kind, const std::string& caption, const std::string& text)
{
    Service().Show(kind, caption, text);
}

bool AskYesNo(const std::string& text, const std::string& caption)
{
    return Service().Show(TMessageKind::YesNo, caption, text) == TMessageAnswer::Yes;
}

TMessageAnswer AskYesNoCancel(const std::string& text, const std::string& caption)
{
    return Service().Show(TMessageKind::YesNoCancel, caption, text);
}

bool WarnYesNo(const std::string& text, const std::string& caption)
{
    return Service().Show(TMessageKind::WarningYesNo, caption, text) == TMessageAnswer::Yes;
}

TMessageAnswer WarnYesNoCancel(const std::string& text, const std::string& caption)
{
    return Service().Show(TMessageKind::WarningYesNoCancel, caption, text);
}

TMessageRecorder::TMessageRecorder()
{
    InstallMessageService(this);
}

TMessageRecorder::~TMessageRecorder()
{
    IMessageService* self = this;
    // Clears the pointer only if this recorder is still installed, so a service installed later
    // stays. The previous service is not restored; the default comes back.
    installed.compare_exchange_strong(self, nullptr);
}

// Every call is recorded. Non-questions answer Ok; questions take queued answers in order, and
// DefaultAnswer once the queue is empty.
TMessageAnswer TMessageRecorder::Show(TMessageKind kind, const std::string& caption, const std::string& text)
{
    std::lock_guard<std::mutex> guard(lock);
    messages.push_back({kind, caption, text});
    if (!IsQuestion(kind))
        return TMessageAnswer::Ok;
    if (answers.empty())
        return DefaultAnswer;
    const TMessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

void TMessageRecorder::Answer(TMessageAnswer answer)
{
    std::lock_guard<std::mutex> guard(lock);
    answers.push_back(answer);
}

std::vector<TRecordedMessage> TMessageRecorder::Messages() const
{
    std::lock_guard<std::mutex> guard(lock);
    return messages;
}

std::vector<std::string> TMessageRecorder::Texts() const
{
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::string> texts;
    for (const TRecordedMessage& message : messages)
        texts.push_back(message.text);
    return texts;
}

void TMessageRecorder::Clear()
{
    std::lock_guard<std::mutex> guard(lock);
    messages.clear();
    answers.clear();
}

// Remembers the service in force, possibly null for the default, and puts itself in its place in
// one atomic step.
TMessageWatch::TMessageWatch() : previous(installed.exchange(this)) { }

TMessageWatch::~TMessageWatch()
{
    IMessageService* self = this;
    // Puts the previous service back only if this watch is still installed.
    installed.compare_exchange_strong(self, previous);
}

TMessageAnswer TMessageWatch::Show(TMessageKind kind, const std::string& caption, const std::string& text)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        texts.push_back(text);
    }
    // The lock is released before passing the call on, so a box left open does not hold up Saw.
    return (previous ? *previous : DefaultService()).Show(kind, caption, text);
}

// The text must match exactly.
bool TMessageWatch::Saw(const std::string& text) const
{
    std::lock_guard<std::mutex> guard(lock);
    for (const std::string& shown : texts)
        if (shown == text)
            return true;
    return false;
}

}   // namespace platform
