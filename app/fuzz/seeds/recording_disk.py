#!/usr/bin/env python3
"""Writes the seeds of the recording disk's fuzz entry (recording_disk_fuzz.cpp)
into app/fuzz/corpus/recording_disk/: member programs as a recording disk
brings them, a zip archive plain or behind a program stub, with the entry
names an unpacker must refuse or keep inside its folder.

    app/fuzz/seeds/recording_disk.py
"""
import io
import os
import stat
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "corpus", "recording_disk")
STUB = b"MZ" + b"\x90\x00" * 30 + b"This program cannot be run in DOS mode.\r\n$" + b"\x00" * 16
MEMBER = b"HERD 123456 RECORDING 01/06/2021\r\nCOW 0001 21.4 4.10 3.30 120\r\n"


def archive(entries, method=zipfile.ZIP_STORED):
    """A zip archive of (name, bytes[, unix mode]) entries, names as given."""
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", method) as z:
        for entry in entries:
            name, data = entry[0], entry[1]
            info = zipfile.ZipInfo(name, date_time=(2021, 6, 1, 0, 0, 0))
            info.compress_type = method
            if len(entry) > 2:
                info.create_system = 3  # unix, so that the mode is read
                info.external_attr = entry[2] << 16
            z.writestr(info, data)
    return buf.getvalue()


def stubbed_with_own_offsets(entries):
    """A stub followed by an archive whose offsets count from the file's start,
    as a self-extracting program made in one go has them."""
    buf = io.BytesIO(STUB)
    buf.seek(0, io.SEEK_END)
    with zipfile.ZipFile(buf, "a", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(zipfile.ZipInfo(name, date_time=(2021, 6, 1, 0, 0, 0)), data)
    return buf.getvalue()


SEEDS = {
    "plain.exe": archive([("DSMEMBER.DAT", MEMBER)]),
    "compressed.exe": archive([("DSMEMBER.DAT", MEMBER * 20), ("README.TXT", b"read me\r\n" * 10)],
                              zipfile.ZIP_DEFLATED),
    # The stub's length added to the archive's offsets: a stub put before an
    # archive made on its own.
    "stubbed.exe": STUB + archive([("DSMEMBER.DAT", MEMBER)], zipfile.ZIP_DEFLATED),
    "stubbed_own_offsets.exe": stubbed_with_own_offsets([("DSMEMBER.DAT", MEMBER)]),
    "dotdot.exe": archive([("DSMEMBER.DAT", MEMBER), ("../EVIL.TXT", b"outside\r\n")]),
    "dotdot_inside.exe": archive([("SUB/../../EVIL.TXT", b"outside\r\n"), ("DSMEMBER.DAT", MEMBER)]),
    "absolute.exe": archive([("/tmp/EVIL.TXT", b"outside\r\n"), ("DSMEMBER.DAT", MEMBER)]),
    "backslash.exe": archive([("..\\EVIL.TXT", b"outside\r\n"), ("SUB\\DSMEMBER.DAT", MEMBER)]),
    "drive_letter.exe": archive([("C:\\EVIL.TXT", b"outside\r\n"), ("DSMEMBER.DAT", MEMBER)]),
    "symlink.exe": archive([("LINK", b"../../outside", stat.S_IFLNK | 0o777),
                            ("LINK/EVIL.TXT", b"through the link\r\n"), ("DSMEMBER.DAT", MEMBER)]),
    "stub_only.exe": STUB,
    "cut_archive.exe": (STUB + archive([("DSMEMBER.DAT", MEMBER)]))[:-30],
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
