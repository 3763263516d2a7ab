// Reads "Highlight Callsign" as WSJT-X does: Qt's QDataStream, with its QColor.
#pragma once
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QDataStream>

#include <string>

namespace wsjtx {

struct THighlight {
    quint32 magic = 0, schema = 0, type = 0;
    QByteArray id, call;
    QColor background, foreground;
    bool last = true;
};

// Reads magic and schema first, then picks the stream version from the schema before the remaining
// fields; the EXPECTs fail the test on a short read or leftover bytes.
inline THighlight ReadHighlight(const QByteArray& bytes)
{
    QDataStream in(bytes);
    THighlight h;
    in >> h.magic >> h.schema;
    // Schema 2 maps to Qt_5_2 and any other schema to Qt_5_4, the same mapping WsjtxSender's
    // Message uses when writing.
    in.setVersion(h.schema == 2 ? QDataStream::Qt_5_2 : QDataStream::Qt_5_4);
    in >> h.type >> h.id >> h.call >> h.background >> h.foreground >> h.last;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_TRUE(in.atEnd());
    return h;
}

inline THighlight ReadHighlight(const std::string& bytes)
{
    return ReadHighlight(QByteArray::fromStdString(bytes));
}

}   // namespace wsjtx
