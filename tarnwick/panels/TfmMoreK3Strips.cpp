// The message column and the CW keyboard bar beside the front panel, and the window's
// half-second housekeeping.
#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "K3PanelArt.h"
#include "K3PanelLayout.h"
#include "PaintBox.h"
#include "TfmMoreK3.h"

namespace tarnwick {

namespace {

// Holds the object names of a row's green and red keys, the caption drawn on both, and the
// stored-message slot the row starts.
struct TMessageKeySpec {
    const char* green;
    const char* red;
    const char* caption;
    int slot;   // -1: the log key
};
// Seven rows in screen order. For the first six rows the slot matches the row index.
constexpr TMessageKeySpec MessageKeys[7] = {
    {"bbCQ_Green", "bbCQ_Red", "CQ", 0},        {"bbMsg1_Green", "bbMsg1_Red", "MSG 1", 1},
    {"bbMsg2_Green", "bbMsg2_Red", "MSG 2", 2}, {"bbMsg3_Green", "bbMsg3_Red", "MSG 3", 3},
    {"bbMsg4_Green", "bbMsg4_Red", "MSG 4", 4}, {"bbTU73_Green", "bbTU73_Red", "TU 73", 5},
    {"bbLog_Green", "bbLog_Red", "LOG", -1},
};

// Both keys of a row get the same geometry, so the red key lies exactly over the green one and
// only one of them is shown at a time. Row i sits at y 8 + 41i; for example, row 6 is at y 254.
QToolButton* MakeMessageKey(QWidget* parent, const char* name, const char* caption, bool red, int row)
{
    auto* key = new QToolButton(parent);
    key->setObjectName(name);
    key->setAccessibleName(caption);
    key->setIcon(MessageKeyPicture(caption, red));
    key->setIconSize(QSize(81, 32));
    key->setGeometry(10, 8 + row * 41, 81, 32);
    key->setAutoRaise(true);
    key->setFocusPolicy(Qt::NoFocus);
    return key;
}

}   // namespace

void TfmMoreK3::BuildMessageColumn()
{
    pnMsg = new QFrame(this);
    pnMsg->setObjectName("pnMsg");
    pnMsg->setGeometry(K3PanelWidth, 0, MessageColumnWidth, MessageColumnHeight);
    auto* picture = new QLabel(pnMsg);
    picture->setGeometry(0, 0, MessageColumnWidth, MessageColumnHeight);
    // The picture label is created before the keys, so the keys sit above it.
    picture->setPixmap(QPixmap::fromImage(MessageColumnImage()));
    for (int i = 0; i < 7; ++i) {
        const TMessageKeySpec& spec = MessageKeys[i];
        greenKeys[i] = MakeMessageKey(pnMsg, spec.green, spec.caption, false, i);
        redKeys[i] = MakeMessageKey(pnMsg, spec.red, spec.caption, true, i);
        redKeys[i]->hide();
        // On the LOG row only the green key is connected.
        if (spec.slot < 0) {
            connect(greenKeys[i], &QToolButton::clicked, this, [this] { LogKey(); });
            continue;
        }
        connect(greenKeys[i], &QToolButton::clicked, this, [this, i] { MessageKey(MessageKeys[i].slot, i, true); });
        // The CQ row's red key gets no handler. MessageKey only turns rows with slots 1 to 4 red,
        // so that key is never shown.
        if (i != 0)
            connect(redKeys[i], &QToolButton::clicked, this, [this, i] { MessageKey(MessageKeys[i].slot, i, false); });
    }
    pnMsg->hide();
}

void TfmMoreK3::BuildKeyboardBar()
{
    pnKeyboard = new QFrame(this);
    pnKeyboard->setObjectName("pnKeyboard");
    // The bar sits directly under the front panel. Its width, the box and the CLR button are
    // placed later by ApplyStripLayout.
    pnKeyboard->setGeometry(0, K3PanelHeight, K3PanelWidth, KeyboardBarHeight);
    keyboardPicture = new QLabel(pnKeyboard);
    keyboardPicture->setGeometry(0, 0, K3PanelWidth, KeyboardBarHeight);
    ebKeyboard = new QLineEdit(pnKeyboard);
    ebKeyboard->setObjectName("ebKeyboard");
    ebKeyboard->setAccessibleName("CW keyboard");
    ebKeyboard->setStyleSheet("font: bold 16px;");
    bnClear = new QPushButton("CLR", pnKeyboard);
    bnClear->setObjectName("bnClear");
    bnClear->setAccessibleName("CLR");
    // Clicking CLR does not take focus from the box. ClearKeyboard then gives focus back
    // explicitly.
    bnClear->setFocusPolicy(Qt::NoFocus);
    connect(ebKeyboard, &QLineEdit::textEdited, this, [this](const QString& text) { KeyboardTextEdited(text); });
    // Both arrive after textEdited, so the edit is still measured from where it began.
    connect(ebKeyboard, &QLineEdit::selectionChanged, this, [this] { NoteKeyboardCaret(); });
    connect(ebKeyboard, &QLineEdit::cursorPositionChanged, this, [this] { NoteKeyboardCaret(); });
    connect(bnClear, &QPushButton::clicked, this, [this] { ClearKeyboard(); });
    pnKeyboard->hide();
}

void TfmMoreK3::MessageKey(int slot, int pair, bool green)
{
    radio->StartStoredMessage(slot);
    // The four message keys turn red once sent, until the contact is logged.
    if (green && slot >= 1 && slot <= 4) {
        greenKeys[pair]->hide();
        redKeys[pair]->show();
    }
}

void TfmMoreK3::LogKey()
{
    radio->SignalLogRequest();
    // Rows 1 to 5 are all set back to green after the log request.
    for (int i = 1; i <= 5; ++i) {
        greenKeys[i]->show();
        redKeys[i]->hide();
    }
}

void TfmMoreK3::KeyboardTextEdited(const QString& text)
{
    // An empty box clears the radio's keyboard buffer, and nothing is sent.
    if (text.isEmpty()) {
        radio->ClearKeyboard();
        return;
    }
    // What was typed or pasted, over a selection too, goes to the radio at once, each
    // character once; deleting only edits the box.
    const int end = ebKeyboard->cursorPosition();
    for (QChar c : text.mid(keyboardEditStart, std::max(0, end - keyboardEditStart)))
        radio->SendKeyboardChar(c.toLatin1() ? c.toUpper().toLatin1() : ' ');
    // keyboardLimit is 75 or 80, depending on the layout set in ApplyStripLayout.
    if (text.size() <= keyboardLimit)
        return;
    // Keep the last word typed and the one before it.
    QString tail = text.right(100);
    int last = tail.lastIndexOf(' ');
    int secondLast = last > 0 ? tail.lastIndexOf(' ', last - 1) : -1;
    QString kept = secondLast >= 0 ? tail.mid(secondLast + 1) : QString();
    ebKeyboard->setText(kept);
    ebKeyboard->setCursorPosition(kept.size());
}

void TfmMoreK3::NoteKeyboardCaret()
{
    // With a selection, its start is recorded, so text typed over the selection is counted from
    // there.
    keyboardEditStart = ebKeyboard->hasSelectedText() ? ebKeyboard->selectionStart() : ebKeyboard->cursorPosition();
}

void TfmMoreK3::EmptyKeyboard()
{
    ebKeyboard->clear();
    // What the radio already holds would go on for seconds: it stops, as Esc stops it.
    radio->StopAllCw();
}

void TfmMoreK3::ClearKeyboard()
{
    EmptyKeyboard();
    ebKeyboard->setFocus();
}

void TfmMoreK3::ApplyStripLayout(int layout)
{
    // With the message column the keyboard bar runs under it too.
    bool messageKeys = layout == 1 || layout == 3;
    int barWidth = messageKeys ? K3PanelWidth + MessageColumnWidth : K3PanelWidth;
    keyboardLimit = layout == 2 ? 75 : 80;
    // The first call has no picture yet, so it always places the box and CLR. Later calls redo
    // this only when the bar's width changes. For example, CLR goes at barWidth − 55 and the box
    // runs from x 10 to barWidth − 70.
    if (pnKeyboard->width() != barWidth || keyboardPicture->pixmap().isNull()) {
        pnKeyboard->resize(barWidth, KeyboardBarHeight);
        keyboardPicture->resize(barWidth, KeyboardBarHeight);
        keyboardPicture->setPixmap(QPixmap::fromImage(KeyboardBarImage(barWidth)));
        bnClear->setGeometry(barWidth - 50 - 5, 18, 50, 28);
        ebKeyboard->setGeometry(10, 18, barWidth - 50 - 20 - 10, 28);
    }
    // The window size follows what is actually visible. The height is the greater of the panel or
    // column height and the panel plus the bar. With both strips hidden it is K3PanelHeight.
    int width = K3PanelWidth + (pnMsg->isHidden() ? 0 : MessageColumnWidth);
    int height = std::max(pnMsg->isHidden() ? K3PanelHeight : MessageColumnHeight,
                          pnKeyboard->isHidden() ? 0 : K3PanelHeight + KeyboardBarHeight);
    // setFixedSize is called only when the size really changes.
    if (size() != QSize(width, height))
        setFixedSize(width, height);
}

void TfmMoreK3::Housekeeping()
{
    TPanelSnapshot s = radio->Snapshot();
    // Updates hints for rows 0 to 5 only, not the LOG row, and for red keys from row 1 on, since
    // CQ's red key is never shown. Each hint is read as Latin-1 and cut to 100 characters.
    for (int i = 0; i < 6; ++i) {
        QString hint = QString::fromLatin1(radio->MessageText(i).c_str()).left(100);
        ShowHint(greenKeys[i], hint);
        if (i > 0)
            ShowHint(redKeys[i], hint);
    }
    ShowControl(pnSmall, !s.hostOptions.hideSmallPanel);
    bool keyboardWasHidden = pnKeyboard->isHidden();
    ShowControl(pnKeyboard, s.hostOptions.showKeyboard);
    // The radio's keyboard buffer is cleared once, when the bar goes from hidden to shown, not on
    // every call.
    if (s.hostOptions.showKeyboard && keyboardWasHidden) {
        pnKeyboard->setEnabled(true);
        radio->ClearKeyboard();
    }
    ShowControl(pnMsg, s.hostOptions.showMsgButtons);
    pnMsg->setEnabled(s.hostOptions.showMsgButtons);
    // Runs after the visibility changes above, so the window size reflects the new state.
    ApplyStripLayout(s.hostOptions.PanelLayout());
    ShowControl(pnWarn, s.radio.testMode);
    // In test mode the TX text blinks once a second: no RF goes out.
    if (s.radio.testMode)
        pbTX->setVisible(pbTX->isHidden());
    shown.radio.testMode = s.radio.testMode;
}

}   // namespace tarnwick
