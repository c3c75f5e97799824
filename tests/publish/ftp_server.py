#!/usr/bin/env python3
"""A loopback FTP server for the publishing tests.

    ftp_server.py --root DIR --user NAME --password WORD [--port N] [--cert PEM --key PEM] [--cut TEXT]

With a certificate and key it requires explicit TLS (AUTH TLS, protected data connections);
without, it speaks plain FTP only. It listens on 127.0.0.1, on the given port or a free one, and
prints "PORT <n>" on standard output once it accepts connections. With --cut, every uploaded file
whose name holds TEXT loses its second half once it has arrived, while the upload still succeeds: a
server that drops the end of a transfer.
"""
import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--cut")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    if args.cert:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class EarlyHandshakeDTPHandler(TLS_DTPHandler):
            # A client may secure the data connection before it sends its transfer command;
            # the base class takes that first readable event for a disconnection.
            def readable(self):
                if self._ssl_accepting or self._ssl_want_read:
                    return True
                return super().readable()

        handler = TLS_FTPHandler
        handler.dtp_handler = EarlyHandshakeDTPHandler
        handler.certfile = args.cert
        handler.keyfile = args.key
        handler.tls_control_required = True
        handler.tls_data_required = True
    else:
        handler = FTPHandler
    if args.cut:
        cut = args.cut

        class CuttingHandler(handler):
            def on_file_received(self, file):
                if cut in os.path.basename(file):
                    with open(file, "r+b") as stored:
                        stored.truncate(os.path.getsize(file) // 2)

        handler = CuttingHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    handler.banner = "test server ready"

    server = FTPServer(("127.0.0.1", args.port), handler)
    server.max_cons = 16
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
