#!/usr/bin/env python3
"""A loopback SMTP server for the bug-report tests.

Modes: "ok" offers STARTTLS and requires it before AUTH, checks the login and keeps every mail;
"refuse-login" refuses every login; "refuse-starttls" answers 454 to STARTTLS; "silent" accepts
connections and never says a word. Prints "PORT <n>" once it listens, then serves until killed.
Each mail is written to --out as mail-<n>.json: the envelope, the headers, the decoded text body and,
for each attachment, the ZIP's entries as read back with zipfile and the password.
"""
import argparse
import base64
import email
import email.policy
import json
import os
import signal
import socket
import ssl
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from zip_entries import read_zip  # noqa: E402
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Keeper:
    def __init__(self, out, zip_password):
        self.out = out
        self.zip_password = zip_password
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "raw_b64": base64.b64encode(raw).decode(),
            "headers": [[k, str(v)] for k, v in msg.items()],
            "subject": str(msg["Subject"]),
            "bodies": [],
            "attachments": [],
        }
        for part in msg.walk():
            if part.is_multipart():
                continue
            if part.get_content_disposition() == "attachment":
                data = part.get_payload(decode=True)
                att = {"filename": part.get_filename(), "content_type": part.get_content_type(),
                       "transfer_encoding": str(part.get("Content-Transfer-Encoding", ""))}
                att.update(read_zip(data, self.zip_password))
                record["attachments"].append(att)
            else:
                record["bodies"].append({
                    "content_type": part.get_content_type(),
                    "charset": part.get_content_charset(),
                    "transfer_encoding": str(part.get("Content-Transfer-Encoding", "")),
                    "text": part.get_content(),
                })
        self.count += 1
        path = os.path.join(self.out, "mail-%d.json" % self.count)
        with open(path + ".part", "w") as f:
            json.dump(record, f)
        os.replace(path + ".part", path)
        return "250 OK"


class NoTls(SMTP):
    async def smtp_STARTTLS(self, arg):
        await self.push("454 4.7.0 TLS not available")


class RefusingController(Controller):
    def factory(self):
        return NoTls(self.handler, **self.SMTP_kwargs)


def silent(port):
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", port))
    server.listen(8)
    print("PORT %d" % port, flush=True)
    held = []
    while True:
        conn, _ = server.accept()
        held.append(conn)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--mode", default="ok")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--user", default="")
    p.add_argument("--password", default="")
    p.add_argument("--zip-password", default="")
    p.add_argument("--out", default=".")
    a = p.parse_args()
    port = free_port()
    if a.mode == "silent":
        silent(port)
        return

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (a.mode == "ok" and isinstance(auth_data, LoginPassword)
              and auth_data.login == a.user.encode() and auth_data.password == a.password.encode())
        return AuthResult(success=ok, handled=False)

    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(a.cert, a.key)
    kind = RefusingController if a.mode == "refuse-starttls" else Controller
    controller = kind(Keeper(a.out, a.zip_password), hostname="127.0.0.1", port=port,
                      tls_context=ctx, require_starttls=True, auth_required=True,
                      auth_require_tls=True, authenticator=authenticator)
    controller.start()
    print("PORT %d" % port, flush=True)
    done = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: done.set())
    while not done.is_set():
        time.sleep(0.05)
    controller.stop()


if __name__ == "__main__":
    main()
