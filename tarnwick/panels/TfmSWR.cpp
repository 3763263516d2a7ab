/*
 * Shows the SWR reading as a modal navy dialog. ShowReading sets the text, starts a 500 ms timer
 * that flips sample, and blocks in platform::RunModal until the dialog closes. showEvent resets
 * both flags on every showing. Esc is swallowed when pressed and handled when released, where
 * Shift decides whether the caller is asked for an ATU tune.
 */
#include "TfmSWR.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <velmora/ModalRunner.h>

namespace tarnwick {

TfmSWR::TfmSWR(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmSWR");
    setWindowTitle("SWR Readout");
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);
    QPalette navy = palette();
    navy.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    navy.setColor(QPalette::WindowText, Qt::white);
    setPalette(navy);

    lblSWR = new QLabel("SWR = 1.5-1", this);
    lblSWR->setObjectName("lblSWR");
    QFont big = lblSWR->font();
    big.setPixelSize(32);
    big.setBold(true);
    lblSWR->setFont(big);
    lblSWR->setStyleSheet("color: yellow");
    lblSWR->setAlignment(Qt::AlignCenter);
    lblSWR->setGeometry(0, 4, ClientWidth, 48);

    auto instruction = [this](const char* name, const char* text, int y) {
        auto* panel = new QLabel(text, this);
        panel->setObjectName(name);
        panel->setAlignment(Qt::AlignCenter);
        panel->setGeometry(0, y, ClientWidth, 20);
    };
    instruction("pnTouchUpSWR", "Shift+Escape Terminates and Tunes", 54);
    instruction("pnEscapeInstruct", "Escape Terminates", 76);

    tmSampleSwr = new QTimer(this);
    tmSampleSwr->setObjectName("tmSampleSwr");
    tmSampleSwr->setInterval(500);
    // Flips every 500 ms while the readout is open.
    connect(tmSampleSwr, &QTimer::timeout, this, [this] { sample = !sample; });
}

TSwrReadoutClose TfmSWR::ShowReading(const std::string& text)
{
    lblSWR->setText(QString::fromStdString(text));
    tmSampleSwr->start();
    // Blocks until the dialog closes, then stops the timer.
    platform::RunModal(*this);
    tmSampleSwr->stop();
    return touchUp ? TSwrReadoutClose::AskAtuTune : TSwrReadoutClose::Normal;
}

void TfmSWR::showEvent(QShowEvent* event)
{
    // Resetting here stops a Shift+Esc from an earlier showing from carrying over.
    touchUp = false;
    sample = true;
    QDialog::showEvent(event);
}

void TfmSWR::keyPressEvent(QKeyEvent* event)
{
    // Esc acts when it is let go, when Shift can be read with it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmSWR::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases are ignored, so holding Esc does not close the dialog. Only the real
    // release counts.
    if (event->key() != Qt::Key_Escape || event->isAutoRepeat()) {
        QDialog::keyReleaseEvent(event);
        return;
    }
    // Shift held at release asks for a tune. reject() then ends RunModal.
    touchUp = event->modifiers() & Qt::ShiftModifier;
    reject();
}

}   // namespace tarnwick
