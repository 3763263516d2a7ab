#!/usr/bin/env python3
"""A client of flrig's XML-RPC port written with Python's own xmlrpc.client, as fldigi's
helpers, WaveLogGate's bridge and many station scripts are. Prints one line a call,
NAME=REPR or NAME=fault CODE TEXT, for the test to compare.

    flrig_client.py PORT methods|vfos|faults|rate SECONDS|ptt SIMULATOR_LOG COUNT
"""
import http.client
import statistics
import sys
import threading
import time
import xmlrpc.client

port = int(sys.argv[1])
server = xmlrpc.client.ServerProxy(f"http://127.0.0.1:{port}")


def call(name, *args):
    method = server
    for part in name.split("."):
        method = getattr(method, part)
    try:
        result = method(*args)
    except xmlrpc.client.Fault as fault:
        print(f"{name}=fault {fault.faultCode} {fault.faultString}", flush=True)
        return None
    print(f"{name}={result!r}", flush=True)
    return result


def methods():
    call("main.get_version")
    call("rig.get_xcvr")
    listed = server.system.listMethods()
    print(f"system.listMethods={len(listed)}", flush=True)
    call("rig.set_vfo", 7030000.0)
    call("rig.get_vfo")
    call("rig.get_vfoA")
    call("rig.set_vfoB", 7032000.0)
    call("rig.get_vfoB")
    call("rig.set_vfoA", 7031000)
    call("rig.get_vfoA")
    call("rig.set_mode", "CW")
    call("rig.get_mode")
    call("rig.get_modeA")
    call("rig.get_modeB")
    call("rig.get_modes")
    call("rig.set_bw", 9)
    call("rig.get_bw")
    call("rig.set_bw", 2800)
    call("rig.get_bw")
    print(f"rig.get_bws={len(server.rig.get_bws()[0])}", flush=True)
    call("rig.set_split", 1)
    call("rig.get_split")
    call("rig.get_AB")
    call("rig.set_split", 0)
    call("rig.get_split")
    call("rig.set_power", 50)
    call("rig.get_power")
    call("rig.get_smeter")
    call("rig.get_swrmeter")
    call("rig.cwio_set_wpm", 30)
    call("rig.cwio_get_wpm")
    call("rig.set_ptt", 1)
    call("rig.get_ptt")
    call("rig.set_ptt", 0)
    call("rig.get_ptt")
    call("rig.cwio_text", "cq test de n0call")
    call("rig.cwio_send", 1)
    call("rig.get_info")
    call("rig.set_mode", "USB")
    call("rig.get_mode")


def vfos():
    """What Hamlib's FLRig model and fldigi call besides: per VFO, the VFO in use, levels, meters."""
    call("rig.set_vfoA", 14070000)
    call("rig.set_vfoB", 14072000)
    call("rig.set_modeA", "USB")
    call("rig.get_modeA")
    call("rig.get_sideband")
    call("rig.set_bwA", 2500)
    call("rig.get_bwA")
    call("rig.get_bwB")
    call("rig.set_AB", "B")
    call("rig.get_AB")
    call("rig.get_vfo")
    call("rig.set_frequency", 14073000.0)
    call("rig.get_vfoB")
    call("rig.set_AB", "A")
    call("rig.get_vfo")
    call("rig.swap")
    call("rig.get_vfoA")
    call("rig.freqA2B")
    call("rig.get_vfoB")
    call("rig.mod_vfoA", -500)
    call("rig.get_vfoA")
    call("rig.set_mode", "CW")
    call("rig.get_sideband")
    call("rig.set_volume", 40)
    call("rig.get_volume")
    call("rig.set_micgain", 25)
    call("rig.get_micgain")
    call("rig.mod_pwr", 5)
    call("rig.get_power")
    call("rig.get_smeter")
    call("rig.get_DBM")
    call("rig.get_Sunits")
    call("rig.get_notch")
    call("rig.get_pwrmeter")
    call("rig.get_pwrmeter_scale")
    call("system.methodHelp", "rig.get_sideband")
    print(f"rig.list_methods={len(server.rig.list_methods())}", flush=True)
    call("rig.tune")


def post(body, length=None):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    connection.putrequest("POST", "/RPC2")
    connection.putheader("Content-Type", "text/xml")
    connection.putheader("Content-Length", str(len(body) if length is None else length))
    connection.endheaders()
    connection.send(body)
    response = connection.getresponse()
    text = response.read().decode(errors="replace")
    connection.close()
    return response.status, text


def faults():
    call("rig.no_such_method")
    call("rig.cat_string", "FA;")
    call("rig.set_vfo", "fourteen")
    call("rig.set_mode", "QPSK")
    call("rig.cwio_set_wpm", 99)
    # Between 30 and 48 MHz the K3 holds VFO A at the nearer edge.
    call("rig.set_vfoA", 35000000.0)
    call("rig.get_vfoA")
    status, text = post(b"<methodCall><methodName>rig.get_vfo</methodName><params><param>")
    print(f"malformed={status} {'-32700' in text}", flush=True)
    # Refused from its head, before a byte of the body is sent.
    status, text = post(b"", length=20000)
    print(f"oversize={status}", flush=True)
    # The connection a fault came on keeps serving.
    call("main.get_version")


def rate(seconds):
    """rig.get_vfo on one kept connection, then with a new connection (and proxy) per call,
    as a script or not1mm's ServerProxy made per call does."""
    def kept():
        server.rig.get_vfo()

    def fresh():
        with xmlrpc.client.ServerProxy(f"http://127.0.0.1:{port}") as proxy:
            proxy.rig.get_vfo()

    for name, ask in (("one kept connection", kept), ("a new connection per call", fresh)):
        latencies = []
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            start = time.monotonic()
            ask()
            latencies.append(time.monotonic() - start)
        print(f"rig.get_vfo, {name}: requests/s={len(latencies) / seconds:.0f} "
              f"median ms={statistics.median(latencies) * 1000:.2f}", flush=True)


def transmit_delays(log_path, count):
    """From the call of rig.set_ptt 1 to the "TX;" the simulator logs, in milliseconds."""
    delays = []
    with open(log_path) as log:
        log.seek(0, 2)
        for _ in range(count):
            # The call runs beside the watch: a server may answer before or after the radio hears it.
            keying = threading.Thread(target=lambda: xmlrpc.client.ServerProxy(f"http://127.0.0.1:{port}").rig.set_ptt(1))
            start = time.monotonic()
            keying.start()
            while "cmd TX;" not in log.readline():
                if time.monotonic() - start > 10:
                    raise SystemExit("no TX; at the simulator")
            delays.append((time.monotonic() - start) * 1000)
            keying.join()
            server.rig.set_ptt(0)
            time.sleep(0.3)
            log.seek(0, 2)
    print(f"rig.set_ptt 1 to TX; median ms={statistics.median(delays):.1f} longest ms={max(delays):.1f}", flush=True)


{
    "methods": methods,
    "vfos": vfos,
    "faults": faults,
    "rate": lambda: rate(float(sys.argv[3])),
    "ptt": lambda: transmit_delays(sys.argv[3], int(sys.argv[4])),
}[sys.argv[2]]()
