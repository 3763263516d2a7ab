#!/usr/bin/env python3
"""Drives a running fldigi through its own XML-RPC port, as a station script would, and waits
(up to a deadline) for what fldigi shows to settle. Prints one line a step, NAME=VALUE.

    fldigi_drive.py FLDIGI_PORT STEP...

Steps: up (fldigi answers), frequency=HZ and mode=NAME (wait until fldigi shows them),
qsy=HZ (fldigi's dial moves), tx, rx.
"""
import sys
import time
import xmlrpc.client

port = int(sys.argv[1])
fldigi = xmlrpc.client.ServerProxy(f"http://127.0.0.1:{port}")
DEADLINE = 30


def settle(read, wanted):
    """The last value read: the wanted one, or what fldigi still showed at the deadline."""
    end = time.monotonic() + DEADLINE
    value = None
    while time.monotonic() < end:
        try:
            value = read()
        except (OSError, xmlrpc.client.Error):
            value = None
        if value == wanted:
            break
        time.sleep(0.1)
    return value


for step in sys.argv[2:]:
    name, _, argument = step.partition("=")
    if name == "up":
        result = settle(lambda: bool(fldigi.fldigi.version()), True)
    elif name == "frequency":
        result = settle(lambda: int(fldigi.rig.get_frequency()), int(argument))
    elif name == "mode":
        result = settle(lambda: fldigi.rig.get_mode(), argument)
    elif name == "qsy":
        fldigi.rig.set_frequency(float(argument))
        result = "sent"
    elif name == "tx":
        fldigi.main.tx()
        result = "sent"
    elif name == "rx":
        fldigi.main.rx()
        result = "sent"
    else:
        raise SystemExit(f"no step {name}")
    print(f"{name}={result}", flush=True)
