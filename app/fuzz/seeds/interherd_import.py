#!/usr/bin/env python3
"""Writes the seed herd databases of the herd-health import's fuzz entry
(interherd_import_fuzz.cpp): app/fuzz/corpus/interherd_import/herd.edb, a small
database file in the outside program's format (the 4096-byte pages of its
engine's fourth version), as the import reads it through mdbtools.  It holds
the catalogue and one herd with a few animals, their groups, places, breeds,
sires, events, calvings and yields, so that the fuzzer starts from a file the
import reads to the end rather than one it refuses at the door.  Beside it,
nul_texts.edb: the same herd with a NUL character inside texts (an animal's
name "Daisy<NUL>x", another's remarks, an event's description).

Only what a reader of the format needs is written: the file header, the
catalogue table (MSysObjects), and for each table its definition page, its
page-usage map (a row on page 1) and one data page; no indexes.

    app/fuzz/seeds/interherd_import.py
    app/fuzz/seeds/interherd_import.py --cows 3000 /tmp/herd3000.edb
"""
import datetime
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "corpus", "interherd_import", "herd.edb")
PAGE = 4096

# Column types and the fixed size of each (None: a column of varying length).
BOOL, BYTE, INT, LONG, MONEY, FLOAT, DOUBLE, DATETIME, TEXT, OLE, MEMO = 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12
FIXED_SIZE = {BYTE: 1, INT: 2, LONG: 4, MONEY: 8, FLOAT: 4, DOUBLE: 8, DATETIME: 8}


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    out, i, j = bytearray(), 0, 0
    for byte in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


def header_page():
    page = bytearray(PAGE)
    page[0:4] = b"\x00\x01\x00\x00"
    page[4:20] = b"Standard Jet DB\x00"
    page[0x14] = 0x01  # the fourth version of the engine
    # The header's settings (code page, no database key, no password) are all
    # zero, stored masked with the engine's fixed key.
    page[0x18:0x18 + 128] = rc4(struct.pack("<I", 0x6B39DAC7), bytes(128))
    return page


def encode(kind, value):
    if kind == TEXT:
        return value.encode("utf-16-le")
    if kind == MEMO:
        data = value.encode("utf-16-le")
        return struct.pack("<I", len(data) | 0x80000000) + bytes(8) + data  # held in the row
    if kind == BYTE:
        return struct.pack("<B", value)
    if kind == INT:
        return struct.pack("<h", value)
    if kind == LONG:
        return struct.pack("<i", value)
    if kind == MONEY:
        return struct.pack("<q", round(value * 10000))
    if kind == DOUBLE:
        return struct.pack("<d", value)
    if kind == DATETIME:
        days = (value - datetime.datetime(1899, 12, 30)).total_seconds() / 86400.0
        return struct.pack("<d", days)
    raise ValueError(kind)


class Table:
    def __init__(self, name, columns, rows, system=False):
        self.name, self.columns, self.system = name, columns, system
        self.rows = [dict(r) for r in rows]
        offset, var = 0, 0
        self.layout = []  # (name, kind, number, fixed offset, var number)
        for number, (col, kind) in enumerate(columns):
            if kind in FIXED_SIZE:
                self.layout.append((col, kind, number, offset, 0))
                offset += FIXED_SIZE[kind]
            else:
                self.layout.append((col, kind, number, 0, var))
                var += 1
        self.num_var = var

    def definition(self, usage_pg_row):
        page = bytearray(PAGE)
        page[0], page[1] = 0x02, 0x01
        page[2:4] = b"VC"
        struct.pack_into("<I", page, 16, len(self.rows))
        page[40] = 0x53 if self.system else 0x4E
        struct.pack_into("<HHH", page, 41, len(self.columns), self.num_var, len(self.columns))
        struct.pack_into("<II", page, 47, 0, 0)  # no indexes
        struct.pack_into("<II", page, 55, usage_pg_row, usage_pg_row)
        pos = 63
        for col, kind, number, fixed_offset, var_number in self.layout:
            entry = bytearray(25)
            entry[0] = kind
            struct.pack_into("<HHH", entry, 5, number, var_number, number)
            entry[15] = (0x01 if kind in FIXED_SIZE else 0x00) | 0x02
            size = FIXED_SIZE.get(kind, 510 if kind == TEXT else 0)
            struct.pack_into("<HH", entry, 21, fixed_offset, size)
            page[pos:pos + 25] = entry
            pos += 25
        for col, *_ in self.layout:
            name = col.encode("utf-16-le")
            page[pos:pos + 2 + len(name)] = struct.pack("<H", len(name)) + name
            pos += 2 + len(name)
        struct.pack_into("<I", page, 8, pos - 8)
        return page

    def row(self, values):
        n = len(self.columns)
        fixed = bytearray(sum(FIXED_SIZE[k] for _, k, *_ in self.layout if k in FIXED_SIZE))
        present = bytearray((n + 7) // 8)
        var_data, var_offsets = bytearray(), []
        start = 2 + len(fixed)
        for col, kind, number, fixed_offset, _ in self.layout:
            value = values.get(col)
            if value is not None:
                present[number // 8] |= 1 << (number % 8)
            if kind in FIXED_SIZE:
                if value is not None:
                    data = encode(kind, value)
                    fixed[fixed_offset:fixed_offset + len(data)] = data
            else:
                var_offsets.append(start + len(var_data))
                if value is not None:
                    var_data += encode(kind, value)
        out = struct.pack("<H", n) + fixed + var_data
        if self.num_var:
            out += struct.pack("<H", len(out))
            for offset in reversed(var_offsets):
                out += struct.pack("<H", offset)
            out += struct.pack("<H", self.num_var)
        return out + present


def rows_page(owner, rows):
    """A page of rows (a table's data page, or the page of the usage maps)."""
    page = bytearray(PAGE)
    page[0], page[1] = 0x01, 0x01
    struct.pack_into("<I", page, 4, owner)
    struct.pack_into("<H", page, 12, len(rows))
    end = PAGE
    for i, row in enumerate(rows):
        start = end - len(row)
        page[start:end] = row
        struct.pack_into("<H", page, 14 + 2 * i, start)
        end = start
    if end < 14 + 2 * len(rows):
        raise ValueError("the rows do not fit on one page")
    struct.pack_into("<H", page, 2, end - (14 + 2 * len(rows)))
    return page


def d(y, m, day):
    return datetime.datetime(y, m, day)


ZERO_DATE = d(1899, 12, 30)
KINDS = {"T": TEXT, "L": LONG, "F": DOUBLE, "C": MONEY, "D": DATETIME, "M": MEMO}


def table(name, columns, rows):
    """A table of the outside program: columns as "name:kind" (T text, L long,
    F double, C currency, D date, M memo; no kind is text); a date a row does
    not give holds the program's zero date, as its files have it (but for the
    end of a discontinued record, which is empty)."""
    cols = []
    for word in columns.split():
        col, _, kind = word.partition(":")
        cols.append((col, KINDS[kind or "T"]))
    full = []
    for r in rows:
        row = dict(r)
        for col, kind in cols:
            if kind == DATETIME and col not in row and col != "Discontinued":
                row[col] = ZERO_DATE
        full.append(row)
    return Table(name, cols, full)


TABLES = [
    table("Herds", "ID:L Ref Owner Contact Postal:M PHONE TagPref",
          [{"ID": 1, "Ref": "Home", "Owner": "Hill Farm", "Contact": "J Moss",
            "Postal": "Hill Farm\r\nJ Moss\r\nLane End\r\nUpper Hill\r\nLeek\r\nStaffs\r\nST13 1AA",
            "PHONE": "01538 123", "TagPref": "UK123456"}]),
    table("OrigDest", "id:L Owner Ref Code", [{"id": 4, "Owner": "Dale Farm", "Ref": "Leek Market"}]),
    table("Groups", "id:L Group Herd:L", [{"id": 2, "Group": "Heifers", "Herd": 1}]),
    table("Animals", "ID Herd:L ATag Number Ref Name AHbn AeID Birth:D FirstReg:D Exit:D ExitP:D Sex:L Parity:L "
                     "Castr:D Discontinued:D Group:L Remarks PIN:F SireSys:L SireRef Foster:L FosterRef Purch:D "
                     "PVal:C Orig:L sval:C Dest:L",
          [{"ID": "1", "Herd": 1, "ATag": "UK123456100011", "Number": "42", "Ref": "Daisy", "Birth": d(2019, 3, 4),
            "Sex": 1, "Parity": 2, "Group": 2, "Remarks": "quiet", "Purch": d(2020, 5, 6), "PVal": 850.0, "Orig": 4,
            "SireSys": 1},
           {"ID": "2", "Herd": 1, "ATag": "UK123456100022", "Number": "7", "Birth": d(2018, 2, 1), "Sex": 1,
            "Parity": 3, "Exit": d(2023, 1, 9), "sval": 400.0, "Dest": 4},
           {"ID": "3", "Herd": 1, "ATag": "UK123456100033", "Number": "9", "Birth": d(2023, 4, 1), "Sex": 2,
            "Foster": 1}]),
    table("Sires", "id:L LongName Name Ref AINumber HerdBook PIN:F",
          [{"id": 1, "LongName": "BIG BOB", "Name": "BOB", "AINumber": "HOL123", "HerdBook": "HB1"}]),
    table("Breeds", "ID:L Name Gestation:L NotifyCode NMRn:L",
          [{"ID": 1, "Name": "Holstein", "Gestation": 283, "NotifyCode": "HO", "NMRn": 1}]),
    table("BreedsAnim", "ID:L Breed:L Breed%:F Sire",
          [{"ID": 1, "Breed": 1, "Breed%": 100.0, "Sire": "N"}, {"ID": 2, "Breed": 1, "Breed%": 100.0, "Sire": "N"}]),
    table("BreedsSire", "ID:L Breed:L Breed%:F Sire", [{"ID": 1, "Breed": 1, "Breed%": 100.0, "Sire": "Y"}]),
    table("EventDefs", "id:L Code Description",
          [{"id": 1, "Code": "LAME", "Description": "Lameness"}, {"id": 5, "Code": "SERVE", "Description": "Service"}]),
    table("Events", "Event:L Animal:L DateA:D Class:L Sire:L Record:F Result:L cflags:L EmDo:L",
          [{"Event": 1, "Animal": 1, "DateA": d(2024, 3, 1), "Result": 1, "cflags": 3},
           {"Event": 5, "Animal": 1, "DateA": d(2024, 4, 2), "Sire": 1}]),
    table("EvResNames", "EventDef:L Sequence:L Name", [{"EventDef": 1, "Sequence": 1, "Name": "Sole ulcer"}]),
    table("EvCatNames", "EventDef:L Sequence:L Name", [{"EventDef": 1, "Sequence": 1, "Name": "BL"}]),
    table("Yields", "Animal:L Date:D YldAM:L YldPM:L Yield:L Fat:L Protein:L Lactose:L sCC:L",
          [{"Animal": 1, "Date": d(2024, 1, 10), "YldAM": 1234, "YldPM": 987, "Fat": 412, "Protein": 333,
            "Lactose": 455, "sCC": 120}]),
    table("Parities", "Animal:L Number:L DateP1:D",
          [{"Animal": 1, "Number": 1, "DateP1": d(2021, 2, 1)}, {"Animal": 1, "Number": 2, "DateP1": d(2022, 3, 1)}]),
]


def pages_of(owner, rows):
    """The data pages of a table's rows, as many as they fill."""
    pages, on_page, used = [], [], 14
    for row in rows:
        if on_page and used + len(row) + 2 > PAGE:
            pages.append(rows_page(owner, on_page))
            on_page, used = [], 14
        on_page.append(row)
        used += len(row) + 2
    pages.append(rows_page(owner, on_page))
    return pages


def build(tables=None):
    # Pages: 0 header, 1 the usage maps, 2 the catalogue's definition, 3 its
    # data, then for each table its definition and its data pages.
    tables_in = TABLES if tables is None else tables
    catalogue = Table("MSysObjects", [("Id", LONG), ("ParentId", LONG), ("Name", TEXT), ("Type", INT),
                                      ("Flags", LONG), ("LvProp", OLE)], [], system=True)
    sizes = [1] + [len(pages_of(0, [t.row(r) for r in t.rows])) for t in tables_in]
    tables, tdef = [], 2
    for table, size in zip([catalogue] + tables_in, sizes):
        tables.append((table, tdef))
        tdef += 1 + size
    for table, tdef in tables[1:]:
        catalogue.rows.append({"Id": tdef, "ParentId": 0x0F000001, "Name": table.name, "Type": 1, "Flags": 0})
    pages = [header_page(), None]
    maps = []
    for n, (table, tdef) in enumerate(tables):
        data = pages_of(tdef, [table.row(r) for r in table.rows])
        # The map of the data pages that follow the definition.
        bits = bytearray((len(data) + 7) // 8)
        for i in range(len(data)):
            bits[i // 8] |= 1 << (i % 8)
        maps.append(b"\x00" + struct.pack("<I", tdef + 1) + bytes(bits))
        pages.append(table.definition((1 << 8) | n))
        pages.extend(data)
    pages[1] = rows_page(0, maps)
    return b"".join(bytes(p) for p in pages)


def herd_of(cows):
    """The seed's tables with a herd of that many cows in place of its own:
    each with her breed, two calvings, eight events and ten yields."""
    tables = {t.name: t for t in TABLES}
    animals, breeds, events, yields, parities = [], [], [], [], []
    for i in range(1, cows + 1):
        animals.append({"ID": str(i), "Herd": 1, "ATag": "UK123456%06d" % (200000 + i), "Number": str(i),
                        "Birth": d(2014 + i % 5, 1 + i % 12, 1 + i % 28), "Sex": 1, "Parity": 2, "Group": 2,
                        "SireSys": 1})
        breeds.append({"ID": i, "Breed": 1, "Breed%": 100.0, "Sire": "N"})
        for year in (2021, 2022):
            parities.append({"Animal": i, "Number": year - 2020, "DateP1": d(year, 1 + i % 12, 1 + i % 28)})
        for e in range(8):
            events.append({"Event": 1 + 4 * (e % 2), "Animal": i, "DateA": d(2022, 1 + e, 1 + i % 28),
                           "Result": 1, "Sire": 1})
        for m in range(10):
            yields.append({"Animal": i, "Date": d(2023, 1 + m, 10), "YldAM": 1200 + i % 300, "YldPM": 980,
                           "Fat": 412, "Protein": 333, "Lactose": 455, "sCC": 100 + i % 90})
    made = {"Animals": animals, "BreedsAnim": breeds, "Events": events, "Yields": yields, "Parities": parities}
    out = []
    for t in TABLES:
        if t.name in made:
            out.append(Table(t.name, t.columns, table(t.name, " ".join(
                c + ":" + next(k for k, v in KINDS.items() if v == kind) for c, kind in t.columns), made[t.name]).rows))
        else:
            out.append(t)
    return out


def main():
    # With "--cows N PATH": a herd of N cows written to PATH instead (the
    # import's benchmarks read it).
    if len(sys.argv) == 4 and sys.argv[1] == "--cows":
        with open(sys.argv[3], "wb") as f:
            f.write(build(herd_of(int(sys.argv[2]))))
        return
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(build())
    with open(os.path.join(os.path.dirname(OUT), "nul_texts.edb"), "wb") as f:
        f.write(build(with_nul_texts()))


def with_nul_texts():
    """The seed's tables with a NUL character inside three of their texts."""
    changes = {("Animals", 0, "Ref"): "Daisy\x00x", ("Animals", 1, "Remarks"): "lame\x00 left hind",
               ("EventDefs", 0, "Description"): "Lame\x00ness"}
    out = []
    for t in TABLES:
        rows = [dict(r) for r in t.rows]
        for (name, row, col), value in changes.items():
            if name == t.name:
                rows[row][col] = value
        out.append(Table(t.name, t.columns, rows))
    return out


if __name__ == "__main__":
    main()
