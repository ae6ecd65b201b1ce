#!/usr/bin/python3
"""Starts a zta-server executable from a settings file with its metrics port, makes a few calls,
and reads /metrics with the Prometheus client's own parser, as a scraper would.

    metrics_scrape_test.py ZTA_SERVER_EXECUTABLE
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

from prometheus_client.parser import text_string_to_metric_families


def started(server, timeout=20):
    """The call port and the metrics port the server prints when it listens."""
    ports = {}
    deadline = time.monotonic() + timeout
    while len(ports) < 2:
        line = server.stdout.readline()
        if not line:
            if server.poll() is not None or time.monotonic() > deadline:
                raise SystemExit("zta-server did not start: " + server.stderr.read())
            continue
        if m := re.search(r"listening on [^ ]*:(\d+)", line):
            ports["calls"] = int(m.group(1))
        if m := re.search(r"metrics on http://127\.0\.0\.1:(\d+)/metrics", line):
            ports["metrics"] = int(m.group(1))
    return ports["calls"], ports["metrics"]


def post(port, path, body, token):
    request = urllib.request.Request(f"http://127.0.0.1:{port}{path}", data=body.encode(), method="POST",
                                     headers={"Content-Type": "application/json", "Authorization": f"Bearer {token}"})
    try:
        with urllib.request.urlopen(request, timeout=30) as answer:
            return answer.status
    except urllib.error.HTTPError as error:
        return error.code


def main():
    executable = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        token = os.urandom(16).hex()
        with open(os.path.join(folder, "token"), "w") as f:
            f.write(token + "\n")
        with open(os.path.join(folder, "server.toml"), "w") as f:
            f.write(f'database = "sqlite:{folder}/zta.db"\nport = 0\nmetrics-port = 0\n'
                    f'token-file = "{folder}/token"\nseed-demo = true\nquiet = true\n')
        server = subprocess.Popen([executable, "--settings", os.path.join(folder, "server.toml")],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            calls, metrics = started(server)
            call = json.dumps({"method": "GetControle", "args": ["0001"]})
            assert post(calls, "/ZTA07300.rdmParamCQ", call, token) == 200
            assert post(calls, "/ZTA07300.rdmParamCQ", call, "wrong") == 401
            with urllib.request.urlopen(f"http://127.0.0.1:{metrics}/metrics", timeout=30) as answer:
                content_type = answer.headers["Content-Type"]
                text = answer.read().decode()
        finally:
            server.terminate()
            server.wait(timeout=30)

    assert content_type.startswith("text/plain; version=0.0.4"), content_type
    families = {f.name: f for f in text_string_to_metric_families(text)}
    expected = {"zta_calls": "counter", "zta_call_duration_seconds": "histogram", "zta_conflicts": "counter",
                "zta_refusals": "counter", "zta_busy": "counter", "zta_connections_open": "gauge",
                "zta_connections_idle": "gauge", "zta_outbox_depth": "gauge",
                "zta_outbox_failed_deliveries": "counter"}
    for name, kind in expected.items():
        assert name in families, f"no {name} in\n{text}"
        assert families[name].type == kind, f"{name} is a {families[name].type}, not a {kind}"

    def sample(family, suffix="", **labels):
        for s in families[family].samples:
            if s.name == family + suffix and all(s.labels.get(k) == v for k, v in labels.items()):
                return s.value
        raise AssertionError(f"no {family}{suffix} {labels} in\n{text}")

    module = "ZTA07300.rdmParamCQ"
    assert sample("zta_calls", "_total", module=module, method="GetControle", outcome="ok") == 1
    assert sample("zta_calls", "_total", module=module, method="", outcome="unauthorized") == 1
    assert sample("zta_refusals", "_total", reason="unauthorized") == 1
    assert sample("zta_call_duration_seconds", "_count", module=module, method="GetControle") == 1
    assert sample("zta_call_duration_seconds", "_bucket", module=module, method="GetControle", le="+Inf") == 1
    assert sample("zta_outbox_depth") == 0
    print(f"metrics of {executable}: {len(families)} families read by the Prometheus parser")


if __name__ == "__main__":
    main()
