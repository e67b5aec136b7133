#!/usr/bin/env python3
# A game that never stops talking: a short opening text, then plain filler lines, to a telnet
# client on 127.0.0.1 or through a pseudo-terminal used as the serial line. It answers nothing.
import argparse
import errno
import os
import select
import socket
import sys
import time
import tty

# Labels as the info screen of the game prints them, the current sector being 5.
INFO = (
    "\r\nPlayer Info\r\n"
    "Rank              : 1,200 points, Private\r\n"
    "Disposition       : 10\r\n"
    "Ship Class        : Scout Marauder\r\n"
    "Hyper Space Drive : No\r\n"
    "Current Sector    : 5\r\n"
    "Turns Remaining   : 900\r\n"
    "Energy Units      : 4000\r\n"
    "Total Holds       : 20 - Empty:20\r\n"
    "Fighters          : 30\r\n"
    "Mines / Disruptors: 0 / 0\r\n"
    "Shields           : 0\r\n"
    "Scanner Class     : 1\r\n"
    "Exploration Probes: 0\r\n"
    "Credits           : 5,000\r\n"
    "Devices           : None ***\r\n"
    "\r\nCommand? "
)
OPENINGS = {"none": "", "prompt": "\r\nCommand? ", "info": INFO}

# Lower-case words only: no trigger of the helper starts with a lower-case letter except two
# phrases that these words never spell.
WORDS = "quiet filler text for the stream of a game that keeps on talking to nobody at all"


def filler(n):
    line = ("%06d " % n + WORDS)[:70]
    return (line + "\r\n").encode()


def write_some(fd_write, data):
    try:
        return fd_write(data)
    except (BlockingIOError, InterruptedError):
        return 0


def main():
    ap = argparse.ArgumentParser()
    where = ap.add_mutually_exclusive_group(required=True)
    where.add_argument("--listen", type=int, metavar="PORT", help="telnet port on 127.0.0.1 (0: any)")
    where.add_argument("--pty", action="store_true", help="serve a pseudo-terminal")
    ap.add_argument("--ready", required=True, help="file that receives the port or the device")
    ap.add_argument("--opening", choices=sorted(OPENINGS), default="none")
    ap.add_argument("--every-ms", type=float, default=5.0)
    ap.add_argument("--go", help="the filler waits until this file exists")
    ap.add_argument("--seconds", type=float, default=120.0, help="give up after this long")
    a = ap.parse_args()
    deadline = time.monotonic() + a.seconds

    keep = []  # held open so that the line stays up between the helper's opens
    if a.pty:
        master, slave = os.openpty()
        tty.setraw(slave)
        keep.append(slave)
        os.set_blocking(master, False)
        name = os.ttyname(slave)
        rd, wr = (lambda: os.read(master, 4096)), (lambda b: os.write(master, b))
        fd = master
    else:
        srv = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        srv.bind(("127.0.0.1", a.listen))
        srv.listen(1)
        name = str(srv.getsockname()[1])
    with open(a.ready + ".tmp", "w") as f:
        f.write(name + "\n")
    os.rename(a.ready + ".tmp", a.ready)

    if not a.pty:
        srv.settimeout(max(0.1, deadline - time.monotonic()))
        try:
            conn, _ = srv.accept()
        except socket.timeout:
            return 1
        conn.setblocking(False)
        rd, wr = (lambda: conn.recv(4096)), conn.send
        fd = conn.fileno()
    else:
        # The opening waits for the helper: it types Enter (or XON) once the line is open.
        while time.monotonic() < deadline:
            r, _, _ = select.select([fd], [], [], 0.2)
            if r:
                try:
                    if rd():
                        break
                except OSError as e:
                    if e.errno != errno.EIO:  # EIO: no one has the device open yet
                        raise
                    time.sleep(0.05)

    pending = OPENINGS[a.opening].encode()
    n = 0
    step = a.every_ms / 1000.0
    next_at = time.monotonic()
    while time.monotonic() < deadline:
        r, _, _ = select.select([fd], [], [], max(0.0, next_at - time.monotonic()))
        if r:
            try:
                got = rd()
                if not got and not a.pty:
                    return 0  # the helper hung up
            except (BlockingIOError, InterruptedError):
                pass
            except OSError as e:
                if e.errno != errno.EIO:
                    return 0
        if time.monotonic() < next_at:
            continue
        next_at += step
        if not pending and a.go and not os.path.exists(a.go):
            continue
        fresh = not pending
        if fresh:
            pending = filler(n)
            n += 1
        try:
            sent = write_some(wr, pending)
        except OSError:
            return 0
        # A helper that does not read leaves the line full: a filler line that finds no room is
        # dropped, so the peer never blocks; the opening and a line begun are kept.
        pending = b"" if fresh and sent == 0 else pending[sent:]
    return 0


if __name__ == "__main__":
    sys.exit(main())
