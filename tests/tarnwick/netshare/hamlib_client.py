#!/usr/bin/env python3
"""Clients of a Hamlib network port (rigctld's protocol), as logging and digital-mode programs
poll it: each connection asks "f" again as soon as its answer is in. One thread serves all the
connections, so the figure is the server's, not the client's. Prints one line:

    f over N connection(s): requests/s=R median ms=M

    hamlib_client.py PORT CONNECTIONS SECONDS
"""
import selectors
import socket
import statistics
import sys
import time

port, count, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
selector = selectors.DefaultSelector()
asked = {}
latencies = []
for _ in range(count):
    connection = socket.create_connection(("127.0.0.1", port), timeout=10)
    connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    connection.setblocking(False)
    selector.register(connection, selectors.EVENT_READ, bytearray())
    connection.sendall(b"f\n")
    asked[connection] = time.monotonic()

end = time.monotonic() + seconds
while time.monotonic() < end:
    events = selector.select(timeout=10)
    if not events:
        raise SystemExit("the port stopped answering")
    for key, _ in events:
        connection, pending = key.fileobj, key.data
        received = connection.recv(4096)
        if not received:
            raise SystemExit("the port closed a connection")
        pending += received
        # One answer to "f" is one line: the frequency, or "RPRT n".
        while b"\n" in pending:
            del pending[: pending.index(b"\n") + 1]
            now = time.monotonic()
            latencies.append(now - asked[connection])
            asked[connection] = now
            connection.sendall(b"f\n")
print(f"f over {count} connection{'s' if count > 1 else ''}: requests/s={len(latencies) / seconds:.0f} "
      f"median ms={statistics.median(latencies) * 1000:.2f}", flush=True)
