// A sender of the datagrams WSJT-X, JTDX and JS8Call write, made with Qt's QDataStream as
// their NetworkMessage document lays them out, and of plain ADIF datagrams as fldigi sends.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <functional>
#include <string>

#include "LoopbackPorts.h"

namespace wsjtx {

inline constexpr quint32 Magic = 0xadbccbda;

// One contact as WSJT-X's "QSO Logged" carries it.
struct TLogged {
    QString Id = "WSJT-X";
    QDateTime TimeOff = QDateTime(QDate(2026, 12, 17), QTime(1, 42, 30), Qt::UTC);
    QString Call = "K1ABC", Grid = "FN42";
    quint64 FrequencyHz = 14075500;
    QString Mode = "FT8", Sent = "-12", Received = "+05", Power = "100", Comments = "TNX FT8", Name = "John";
    QDateTime TimeOn = QDateTime(QDate(2026, 12, 17), QTime(1, 41, 15), Qt::UTC);
    QString OperatorCall, MyCall = "N0CALL", MyGrid = "EM10", ExchangeSent, ExchangeReceived, Propagation;
};

inline QByteArray Message(quint32 schema, quint32 type, const QString& id,
                          const std::function<void(QDataStream&)>& body = {})
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(schema == 2 ? QDataStream::Qt_5_2 : QDataStream::Qt_5_4);
    out << Magic << schema << type << id.toUtf8();
    if (body)
        body(out);
    return bytes;
}

// Type 5; withTimeOn false stops after the name, as senders before the time on did.
inline QByteArray QsoLogged(const TLogged& c, quint32 schema = 3, bool withTimeOn = true)
{
    return Message(schema, 5, c.Id, [&](QDataStream& out) {
        out << c.TimeOff << c.Call.toUtf8() << c.Grid.toUtf8() << c.FrequencyHz << c.Mode.toUtf8() << c.Sent.toUtf8()
            << c.Received.toUtf8() << c.Power.toUtf8() << c.Comments.toUtf8() << c.Name.toUtf8();
        if (withTimeOn)
            out << c.TimeOn << c.OperatorCall.toUtf8() << c.MyCall.toUtf8() << c.MyGrid.toUtf8()
                << c.ExchangeSent.toUtf8() << c.ExchangeReceived.toUtf8() << c.Propagation.toUtf8();
    });
}

inline QString AdifField(const QString& name, const QString& value)
{
    return value.isEmpty() ? QString() : QString("<%1:%2>%3 ").arg(name).arg(value.toUtf8().size()).arg(value);
}

// The ADIF record of the contact, with the mode written as ADIF names it (FT4 is MFSK).
inline QString AdifOf(const TLogged& c, const QString& mode, const QString& submode)
{
    return AdifField("call", c.Call) + AdifField("gridsquare", c.Grid) + AdifField("mode", mode) +
           AdifField("submode", submode) + AdifField("rst_sent", c.Sent) + AdifField("rst_rcvd", c.Received) +
           AdifField("qso_date", c.TimeOn.toString("yyyyMMdd")) + AdifField("time_on", c.TimeOn.toString("HHmmss")) +
           AdifField("qso_date_off", c.TimeOff.toString("yyyyMMdd")) +
           AdifField("time_off", c.TimeOff.toString("HHmmss")) + AdifField("band", "20m") +
           AdifField("freq", QString::number(c.FrequencyHz / 1e6, 'f', 6)) + AdifField("station_callsign", c.MyCall) +
           AdifField("my_gridsquare", c.MyGrid) + AdifField("tx_pwr", c.Power) + AdifField("comment", c.Comments) +
           AdifField("name", c.Name) + "<EOR>";
}

// Type 12, with the header WSJT-X writes.
inline QByteArray LoggedAdif(const TLogged& c, const QString& mode, const QString& submode = "", quint32 schema = 3)
{
    const QString text = "\n<adif_ver:5>3.1.0\n<programid:6>WSJT-X\n<EOH>\n" + AdifOf(c, mode, submode);
    return Message(schema, 12, c.Id, [&](QDataStream& out) { out << text.toUtf8(); });
}

// Type 1 as WSJT-X 2.6 writes it: the dial frequency and mode, then the rest of its state.
inline QByteArray Status(const QString& id, quint64 dialHz, const QString& mode, quint32 schema = 3)
{
    return Message(schema, 1, id, [&](QDataStream& out) {
        out << dialHz << mode.toUtf8() << QByteArray("K1ABC") << QByteArray("-12") << mode.toUtf8() << true << false
            << false << quint32(1500) << quint32(1500) << QByteArray("N0CALL") << QByteArray("EM10")
            << QByteArray("FN42") << false << QByteArray() << false << quint8(0) << quint32(0xffffffff) << quint32(15)
            << QByteArray("Default");
    });
}

// Type 2: one line of the band activity.
inline QByteArray Decode(const QString& id, const QString& text, quint32 schema = 3)
{
    return Message(schema, 2, id, [&](QDataStream& out) {
        out << true << QTime(1, 41, 15) << qint32(-12) << 0.2 << quint32(1234) << QByteArray("~") << text.toUtf8()
            << false << false;
    });
}

// Sends one datagram to 127.0.0.1 (or the address given) from a socket of its own.
class TUdpSender {
public:
    explicit TUdpSender(int port, const char* address = "127.0.0.1") : fd(socket(AF_INET, SOCK_DGRAM, 0))
    {
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, address, &to.sin_addr);
        in_addr loopback{};
        inet_pton(AF_INET, "127.0.0.1", &loopback);
        // A multicast datagram goes out on the loopback interface, as WSJT-X sends by default.
        setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &loopback, sizeof loopback);
    }
    ~TUdpSender() { close(fd); }
    TUdpSender(const TUdpSender&) = delete;
    TUdpSender& operator=(const TUdpSender&) = delete;

    bool Send(const QByteArray& bytes) const
    {
        return sendto(fd, bytes.constData(), static_cast<size_t>(bytes.size()), 0,
                      reinterpret_cast<const sockaddr*>(&to), sizeof to) == bytes.size();
    }
    bool Send(const std::string& text) const { return Send(QByteArray::fromStdString(text)); }

    // What came back to this socket (WSJT-X's own port) within the time; empty when nothing.
    QByteArray Receive(int ms) const
    {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, ms) <= 0)
            return {};
        QByteArray bytes(65536, 0);
        const ssize_t size = recv(fd, bytes.data(), static_cast<size_t>(bytes.size()), 0);
        bytes.resize(size < 0 ? 0 : size);
        return bytes;
    }

private:
    int fd;
    sockaddr_in to{};
};

// A port that was free a moment ago, for a listener under test.
inline int FreeUdpPort()
{
    return velmora::test::FreeLoopbackPort(SOCK_DGRAM);
}

}   // namespace wsjtx
