#include <velmora/Messages.h>

#include <atomic>
#include <cstdio>

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace platform {
namespace {

// Boxes on the user-interface thread when a QApplication runs; otherwise standard error.
class TDefaultMessageService : public IMessageService {
public:
    TMessageAnswer Show(TMessageKind kind, const std::string& caption, const std::string& text) override
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return ShowOnConsole(kind, text);
        TMessageAnswer answer = TMessageAnswer::Ok;
        auto show = [&] { answer = ShowBox(kind, caption, text); };
        QCoreApplication* app = QCoreApplication::instance();
        if (QThread::currentThread() == app->thread())
            show();
        else
            QMetaObject::invokeMethod(app, show, Qt::BlockingQueuedConnection);
        return answer;
    }

private:
    static TMessageAnswer ShowOnConsole(TMessageKind kind, const std::string& text)
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        switch (kind) {
        case TMessageKind::YesNo: return TMessageAnswer::No;
        case TMessageKind::YesNoCancel: return TMessageAnswer::Cancel;
        default: return TMessageAnswer::Ok;
        }
    }

    static TMessageAnswer ShowBox(TMessageKind kind, const std::string& caption, const std::string& text)
    {
        const QString title = caption.empty() ? QApplication::applicationName() : QString::fromStdString(caption);
        const QString body = QString::fromStdString(text);
        QWidget* parent = QApplication::activeWindow();
        switch (kind) {
        case TMessageKind::Information: QMessageBox::information(parent, title, body); break;
        case TMessageKind::Warning: QMessageBox::warning(parent, title, body); break;
        case TMessageKind::Error: QMessageBox::critical(parent, title, body); break;
        case TMessageKind::YesNo:
            return QMessageBox::question(parent, title, body, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
                       ? TMessageAnswer::Yes
                       : TMessageAnswer::No;
        case TMessageKind::YesNoCancel: {
            const auto button = QMessageBox::question(parent, title, body,
                                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            return button == QMessageBox::Yes ? TMessageAnswer::Yes
                 : button == QMessageBox::No  ? TMessageAnswer::No
                                              : TMessageAnswer::Cancel;
        }
        }
        return TMessageAnswer::Ok;
    }
};

std::atomic<IMessageService*> installed{nullptr};

IMessageService& DefaultService()
{
    static TDefaultMessageService fallback;
    return fallback;
}

IMessageService& Service()
{
    if (IMessageService* service = installed.load())
        return *service;
    return DefaultService();
}

} // namespace

void InstallMessageService(IMessageService* service)
{
    installed = service;
}

void ShowMessage(const std::string& text)
{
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

TMessageRecorder::TMessageRecorder()
{
    InstallMessageService(this);
}

TMessageRecorder::~TMessageRecorder()
{
    IMessageService* self = this;
    installed.compare_exchange_strong(self, nullptr);
}

TMessageAnswer TMessageRecorder::Show(TMessageKind kind, const std::string& caption, const std::string& text)
{
    std::lock_guard<std::mutex> guard(lock);
    messages.push_back({kind, caption, text});
    if (kind != TMessageKind::YesNo && kind != TMessageKind::YesNoCancel)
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

TMessageWatch::TMessageWatch() : previous(installed.exchange(this))
{
}

TMessageWatch::~TMessageWatch()
{
    IMessageService* self = this;
    installed.compare_exchange_strong(self, previous);
}

TMessageAnswer TMessageWatch::Show(TMessageKind kind, const std::string& caption, const std::string& text)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        texts.push_back(text);
    }
    return (previous ? *previous : DefaultService()).Show(kind, caption, text);
}

bool TMessageWatch::Saw(const std::string& text) const
{
    std::lock_guard<std::mutex> guard(lock);
    for (const std::string& shown : texts)
        if (shown == text)
            return true;
    return false;
}

} // namespace platform
